#ifndef AWAYWORK_H
#define AWAYWORK_H

#include <QMetaObject>
#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

// Work done away from the GUI thread, its result handed back to it: each
// piece on a thread of its own, started and joined through the system's
// threads, its result published with a release and taken with an acquire,
// so that every hand-over is one ThreadSanitizer sees (a pool's hand-over
// goes through Qt's own locks, which it does not). Waits for what still runs
// when destroyed. GUI thread; owned by the part that asks.
class AwayWork : public QObject
{
public:
    explicit AwayWork(QObject *parent)
        : QObject(parent)
    { }
    ~AwayWork() override
    {
        for (Piece &piece : pieces)
            piece.thread.join();
    }

    // work() runs on a thread of its own; done(result), later, on this one.
    template<typename T>
    void run(std::function<T()> work, std::function<void(const T &)> done)
    {
        struct Handover
        {
            T result;
            std::atomic_bool ready{false};
        };
        // The threads that have ended let go: each holds its stack until joined.
        for (auto piece = pieces.begin(); piece != pieces.end();) {
            if (piece->ended->load(std::memory_order_acquire)) {
                piece->thread.join();
                piece = pieces.erase(piece);
            } else {
                ++piece;
            }
        }
        auto handover = std::make_shared<Handover>();
        auto ended = std::make_shared<std::atomic_bool>(false);
        std::thread thread([this, work = std::move(work), done = std::move(done), handover, ended] {
            handover->result = work();
            handover->ready.store(true, std::memory_order_release);
            QMetaObject::invokeMethod(this, [done, handover] {
                if (handover->ready.load(std::memory_order_acquire))
                    done(handover->result);
            }, Qt::QueuedConnection);
            ended->store(true, std::memory_order_release);
        });
        pieces.push_back({std::move(thread), ended});
    }

private:
    struct Piece
    {
        std::thread thread;
        std::shared_ptr<std::atomic_bool> ended;
    };
    std::vector<Piece> pieces;
};

#endif // AWAYWORK_H
