/*
 * Passes the calls straight to the child, so a derived filter overrides just what it changes; the
 * child must come from new, because the destructor deletes it.
 */
#include "main/audio/AudioFilterSource.h"

namespace Audio
{

AudioFilterSource::AudioFilterSource(AudioSource& child) : m_child(child) {}

AudioFilterSource::~AudioFilterSource() { delete &m_child; }

void AudioFilterSource::Update(float dt) { m_child.Update(dt); }

unsigned long AudioFilterSource::NumValues() const { return m_child.NumValues(); }

const float* AudioFilterSource::GetValues() const { return m_child.GetValues(); }

} // namespace Audio
