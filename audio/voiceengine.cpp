#include "audio/voiceengine.h"

#ifdef KETROVA_SAPI
#include "audio/sapivoiceengine.h"
#else
#include "audio/qtvoiceengine.h"
#endif

VoiceEngine *VoiceEngine::create(QObject *parent)
{
#ifdef KETROVA_SAPI
    return new SapiVoiceEngine(parent);
#else
    return new QtVoiceEngine(parent);
#endif
}
