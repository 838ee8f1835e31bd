/*
 * Asks Windows through COM for the mix format of the default output device and translates it into
 * a QAudioFormat. Each call in the chain needs the interface the one before it gave, so the first
 * failure ends it and the format stays invalid, as it does on other systems.
 */
#include "audio/devicemixformat.h"

#ifdef Q_OS_WIN
#include <audioclient.h>
#include <mmdeviceapi.h>
#include <mmreg.h>

namespace {
// KSDATAFORMAT_SUBTYPE_IEEE_FLOAT, which no MinGW library defines.
const GUID FloatSamples = {0x00000003, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
} // namespace
#endif

QAudioFormat deviceMixFormat()
{
    QAudioFormat format;
#ifdef Q_OS_WIN
    // Fails when the thread already has another apartment; COM still works there, but only a
    // successful call may be matched by CoUninitialize.
    const bool initialised = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    IMMDeviceEnumerator *devices = nullptr;
    IMMDevice *device = nullptr;
    IAudioClient *client = nullptr;
    WAVEFORMATEX *mix = nullptr;
    if (SUCCEEDED(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL,
                                   __uuidof(IMMDeviceEnumerator), reinterpret_cast<void **>(&devices)))
        && SUCCEEDED(devices->GetDefaultAudioEndpoint(eRender, eConsole, &device))
        && SUCCEEDED(device->Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr,
                                      reinterpret_cast<void **>(&client)))
        && SUCCEEDED(client->GetMixFormat(&mix))) {
        // As Qt reads it: 16-bit integers or 32-bit floats, the channels as many.
        const bool extensible = mix->wFormatTag == WAVE_FORMAT_EXTENSIBLE && mix->cbSize >= 22;
        // The longer struct is read only when cbSize tells that its extra fields follow.
        const GUID sub = extensible ? reinterpret_cast<const WAVEFORMATEXTENSIBLE *>(mix)->SubFormat : GUID{};
        const bool floating = mix->wFormatTag == WAVE_FORMAT_IEEE_FLOAT
                || (extensible && sub == FloatSamples);
        const bool integer = mix->wFormatTag == WAVE_FORMAT_PCM;
        // Anything else, such as 24-bit integers, leaves the format invalid.
        if ((floating && mix->wBitsPerSample == 32) || (integer && mix->wBitsPerSample == 16)) {
            format.setSampleRate(int(mix->nSamplesPerSec));
            format.setChannelCount(mix->nChannels);
            format.setSampleFormat(floating ? QAudioFormat::Float : QAudioFormat::Int16);
        }
        CoTaskMemFree(mix);
    }
    // Whatever the chain got is released before COM is closed; pointers it never reached are still
    // null.
    if (client)
        client->Release();
    if (device)
        device->Release();
    if (devices)
        devices->Release();
    if (initialised)
        CoUninitialize();
#endif
    return format;
}
