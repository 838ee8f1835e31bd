/*
 * Speaks through a COM voice and turns its asynchronous speech into the engine's signals. say()
 * hands over the text and starts a timer, whose poll() emits spoken() once the voice is idle;
 * stop() ends both. A voice that could not be created stays null, and the calls that use it check
 * for that first.
 */
#include "audio/sapivoiceengine.h"

#include <QTimer>

#include <windows.h>
// The SAPI identifiers defined here, not looked for in a library.
#include <initguid.h>
#include <sapi.h>

namespace {

QString fromWide(const wchar_t *text)
{
    return text ? QString::fromWCharArray(text) : QString();
}

// A voice's language as SAPI keeps it: hexadecimal LCIDs ("804;404"), the
// first the voice's own.
QLocale localeOf(ISpObjectToken *token)
{
    // The C locale is the answer whenever a step fails, so such a voice never counts as Chinese.
    ISpDataKey *attributes = nullptr;
    if (FAILED(token->OpenKey(L"Attributes", &attributes)))
        return QLocale::c();
    wchar_t *language = nullptr;
    QLocale locale = QLocale::c();
    if (SUCCEEDED(attributes->GetStringValue(L"Language", &language))) {
        bool ok = false;
        // "804;404" gives "804", read as hexadecimal 0x804, which Windows names zh-CN.
        const LCID lcid = fromWide(language).section(QLatin1Char(';'), 0, 0).toUInt(&ok, 16);
        wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
        if (ok && LCIDToLocaleName(lcid, name, LOCALE_NAME_MAX_LENGTH, 0) > 0)
            locale = QLocale(fromWide(name));
        CoTaskMemFree(language);
    }
    attributes->Release();
    return locale;
}

} // namespace

SapiVoiceEngine::SapiVoiceEngine(QObject *parent)
    : VoiceEngine(parent)
    , poller(new QTimer(this))
{
    // Qt's GUI thread is a COM apartment already; this thread's otherwise.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // Success includes a thread already initialised the same way: that call too needs its
    // CoUninitialize(). A failed one must not get any.
    comStarted = SUCCEEDED(com);
    if (FAILED(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice,
                                reinterpret_cast<void **>(&voice)))) {
        voice = nullptr;
        startProblem = tr("Windows 语音（SAPI）无法启动");
    }
    poller->setInterval(30);
    connect(poller, &QTimer::timeout, this, &SapiVoiceEngine::poll);
}

SapiVoiceEngine::~SapiVoiceEngine()
{
    if (voice) {
        // Speech is cut off and the voice released while COM is still up.
        voice->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr);
        voice->Release();
    }
    if (comStarted)
        CoUninitialize();
}

QList<VoiceEngine::Voice> SapiVoiceEngine::voices() const
{
    QList<Voice> all;
    ISpObjectTokenCategory *category = nullptr;
    if (FAILED(CoCreateInstance(CLSID_SpObjectTokenCategory, nullptr, CLSCTX_ALL, IID_ISpObjectTokenCategory,
                                reinterpret_cast<void **>(&category))))
        return all;
    IEnumSpObjectTokens *tokens = nullptr;
    if (SUCCEEDED(category->SetId(SPCAT_VOICES, FALSE)) && SUCCEEDED(category->EnumTokens(nullptr, nullptr, &tokens))) {
        ISpObjectToken *token = nullptr;
        while (tokens->Next(1, &token, nullptr) == S_OK) {
            wchar_t *id = nullptr;
            wchar_t *description = nullptr;
            if (SUCCEEDED(token->GetId(&id))) {
                // A null value name asks for the token's default value, its description. If that
                // fails, description stays null and the id serves as the name.
                token->GetStringValue(nullptr, &description);
                const QString name = fromWide(description);
                all.append({fromWide(id), name.isEmpty() ? fromWide(id) : name, localeOf(token)});
            }
            CoTaskMemFree(id);
            CoTaskMemFree(description);
            token->Release();
        }
        tokens->Release();
    }
    category->Release();
    return all;
}

bool SapiVoiceEngine::setVoice(const QString &id)
{
    if (!voice)
        return false;
    ISpObjectToken *token = nullptr;
    if (FAILED(CoCreateInstance(CLSID_SpObjectToken, nullptr, CLSCTX_ALL, IID_ISpObjectToken,
                                reinterpret_cast<void **>(&token))))
        return false;
    // FALSE: an id that is not there is not created.
    const bool set = SUCCEEDED(token->SetId(nullptr, reinterpret_cast<const wchar_t *>(id.utf16()), FALSE))
            && SUCCEEDED(voice->SetVoice(token));
    token->Release();
    return set;
}

void SapiVoiceEngine::setRate(double rate)
{
    // SAPI's rates run from -10 to 10: 0.5 becomes 5, and 3.0 is held to 10.
    if (voice)
        voice->SetRate(long(qRound(qBound(-1.0, rate, 1.0) * 10)));
}

void SapiVoiceEngine::setVolume(double volume)
{
    if (voice)
        voice->SetVolume(USHORT(qRound(qBound(0.0, volume, 1.0) * 100)));
}

void SapiVoiceEngine::say(const QString &text)
{
    if (!voice) {
        emit failed(startProblem);
        return;
    }
    // Asynchronous, so the GUI thread is not held; purging, so a new text replaces the one being
    // said; not XML, so a "<" in the text is not taken for markup.
    const HRESULT said = voice->Speak(reinterpret_cast<const wchar_t *>(text.utf16()),
                                      SPF_ASYNC | SPF_PURGEBEFORESPEAK | SPF_IS_NOT_XML, nullptr);
    if (FAILED(said)) {
        emit failed(tr("Windows 语音无法朗读（0x%1）").arg(quint32(said), 8, 16, QLatin1Char('0')));
        return;
    }
    poller->start();
}

void SapiVoiceEngine::stop()
{
    // The timer stops first: a purged text must not be reported as spoken.
    poller->stop();
    if (voice)
        voice->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr);
}

void SapiVoiceEngine::poll()
{
    // No check for null here: only say() starts the timer, and only with a voice.
    if (voice->WaitUntilDone(0) != S_OK)
        return;
    // Stopped before the signal, since a listener may call say() from it and start the timer again
    // for the next text.
    poller->stop();
    emit spoken();
}
