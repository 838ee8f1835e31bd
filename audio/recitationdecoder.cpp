/*
 * Turns an MP3 held in memory into one block of interleaved PCM through libmpg123. The path
 * overload loads the file and passes its bytes on; the other sets the output format, lets the
 * library pull input through the two reader callbacks, and collects samples until the end. Every
 * failure returns nothing and puts its reason in problem, which must not be null. Conversion to
 * floats is a separate step on the finished block.
 */
#include "audio/recitationdecoder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <mpg123.h>

#include <cstring>
#include <memory>

namespace {

// A free function has no class context of its own, so the one the translations are looked up under
// is named here.
QString tr(const char *text)
{
    return QCoreApplication::translate("RecitationDecoder", text);
}

// The file read from memory: a path never reaches the library, so names
// in any script open alike on every system.
struct Source
{
    // A reference, not a copy: the bytes must outlive the reading.
    const QByteArray &bytes;
    qint64 at = 0;
};

mpg123_ssize_t readSource(void *handle, void *buffer, size_t count)
{
    auto *source = static_cast<Source *>(handle);
    const qint64 left = source->bytes.size() - source->at;
    // At the end this is 0, which the library takes as the end of the file.
    const qint64 n = qMin<qint64>(left, qint64(count));
    std::memcpy(buffer, source->bytes.constData() + source->at, size_t(n));
    source->at += n;
    return mpg123_ssize_t(n);
}

off_t seekSource(void *handle, off_t offset, int whence)
{
    auto *source = static_cast<Source *>(handle);
    qint64 to = offset;
    if (whence == SEEK_CUR)
        to += source->at;
    else if (whence == SEEK_END)
        to += source->bytes.size();
    // The very end is a valid place, one past it is not: in 1000 bytes, SEEK_END with -128 gives
    // 872, with 1 it gives -1.
    if (to < 0 || to > source->bytes.size())
        return -1;
    source->at = to;
    return off_t(to);
}

struct HandleDeleter
{
    void operator()(mpg123_handle *handle) const
    {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};

} // namespace

std::optional<RecitationDecoder::Pcm> RecitationDecoder::decode(const QString &path,
                                                                QString *problem, int rate,
                                                                int channels)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = tr("无法读取 %1：%2").arg(QDir::toNativeSeparators(path), file.errorString());
        return std::nullopt;
    }
    return decode(file.readAll(), problem, rate, channels);
}

std::optional<RecitationDecoder::Pcm> RecitationDecoder::decode(const QByteArray &bytes,
                                                                QString *problem, int wantedRate,
                                                                int wantedChannels)
{
    // Once per process; a no-op in the libraries of late.
    static const int initialised = mpg123_init();
    // Holds the failure of either step, mpg123_init or mpg123_new, for the message below.
    int error = initialised;
    std::unique_ptr<mpg123_handle, HandleDeleter> handle(
            error == MPG123_OK ? mpg123_new(nullptr, &error) : nullptr);
    if (!handle) {
        *problem = tr("无法解码：%1").arg(QString::fromUtf8(mpg123_plain_strerror(error)));
        return std::nullopt;
    }
    mpg123_handle *mh = handle.get();
    // Gapless: the encoder's delay and padding cut off; no resync past junk.
    mpg123_param(mh, MPG123_FLAGS,
                 MPG123_GAPLESS | MPG123_QUIET | (wantedRate > 0 ? MPG123_AUTO_RESAMPLE : 0), 0.0);
    // Clears the library's default formats, so that it can only deliver the 16-bit samples allowed
    // next.
    mpg123_format_none(mh);
    if (wantedRate > 0) {
        // Any channel count but 1 asks for stereo.
        mpg123_format(mh, wantedRate, wantedChannels == 1 ? MPG123_MONO : MPG123_STEREO,
                      MPG123_ENC_SIGNED_16);
    } else {
        for (const long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
            mpg123_format(mh, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    Source source{bytes};
    if (mpg123_replace_reader_handle(mh, readSource, seekSource, nullptr) != MPG123_OK
        || mpg123_open_handle(mh, &source) != MPG123_OK) {
        *problem = tr("无法解码：%1").arg(QString::fromUtf8(mpg123_strerror(mh)));
        return std::nullopt;
    }
    Pcm pcm;
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    // Reads as far as the first frame; a file without one fails here.
    if (mpg123_getformat(mh, &rate, &channels, &encoding) != MPG123_OK) {
        *problem = tr("不是能解码的 MP3 文件：%1").arg(QString::fromUtf8(mpg123_strerror(mh)));
        return std::nullopt;
    }
    pcm.rate = int(rate);
    pcm.channels = channels;
    unsigned char buffer[32768];
    for (;;) {
        size_t done = 0;
        const int result = mpg123_read(mh, buffer, sizeof buffer, &done);
        // Appended before the result is looked at, as samples may come along with an end or an
        // error.
        pcm.samples.append(reinterpret_cast<const char *>(buffer), qsizetype(done));
        if (result == MPG123_DONE)
            break;
        if (result == MPG123_NEW_FORMAT) {
            // One verse, one format: a change is a file this reader cannot join.
            mpg123_getformat(mh, &rate, &channels, &encoding);
            // The same format announced again is no change, and reading goes on.
            if (rate != pcm.rate || channels != pcm.channels) {
                *problem = tr("文件中途改变了采样格式");
                return std::nullopt;
            }
            continue;
        }
        if (result != MPG123_OK) {
            *problem = tr("解码失败：%1").arg(QString::fromUtf8(mpg123_strerror(mh)));
            return std::nullopt;
        }
    }
    if (pcm.samples.isEmpty()) {
        *problem = tr("文件里没有声音");
        return std::nullopt;
    }
    return pcm;
}

RecitationDecoder::Pcm RecitationDecoder::toFloat(const Pcm &pcm)
{
    // Already floats: dividing again would misread them.
    if (pcm.sampleBytes == 4)
        return pcm;
    Pcm out = pcm;
    out.sampleBytes = 4;
    const auto *in = reinterpret_cast<const qint16 *>(pcm.samples.constData());
    const qsizetype count = pcm.samples.size() / 2;
    // The resize gives out its own buffer, so the samples being read from pcm stay as they were.
    out.samples.resize(count * qsizetype(sizeof(float)));
    auto *to = reinterpret_cast<float *>(out.samples.data());
    // Scales to -1.0 up to just under 1.0: -32768 becomes -1.0, 16384 becomes 0.5.
    for (qsizetype i = 0; i < count; ++i)
        to[i] = in[i] / 32768.0f;
    return out;
}
