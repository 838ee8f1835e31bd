/*
 * Makes the system's voice, a new QtVoiceEngine given the parent.
 */
#include "audio/voiceengine.h"

#include "audio/qtvoiceengine.h"

VoiceEngine *VoiceEngine::create(QObject *parent)
{
    return new QtVoiceEngine(parent);
}
