// Per-tick instrument synthesis: envelopes, arpeggio, finetune, frequency envelope and
// slide produce a voice's volume, pan and pitch for the next tick.
#pragma once

#include <cstdint>

#include "engine/engine.h"

namespace plinket {

// Steps an envelope position: P += speed; past 255 it continues from the loop point.
// Returns the new position, always 0..255.
int32_t StepEnvelope(int32_t& position, int32_t speed, int32_t loop);

// Volume envelope point -> attenuation 0 .. -10000: (point + 32768) / -6, floored.
int32_t EnvelopeAttenuation(int32_t point);

// The voice volume (-10000 .. 0) for an instrument volume and an attenuation.
int32_t VoiceVolume(int32_t instrumentVolume, int32_t attenuation, int32_t masterVolume);

// The per-tick update of a sounding voice (sets volume, pan, pitch; moves the slide).
void UpdateInstrument(Engine& e, Voice& v, const Instrument& ins);

}  // namespace plinket
