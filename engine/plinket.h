// Plinket player library: plays Quavrel songs (.zvs) from memory.
//
// Link with -lplinket (pkg-config plinket). The functions have C++ linkage.
//
// Call sequence:
//   PlankitCheck(image, size)          optional: is this a song image?
//   PlinketInit(image, size)           load the song (false: refused, an empty song loaded)
//   PlinketInfo(), PlinketSubsongName(i)   list the subsongs
//   PlinketPlay(n)                     start subsong n from its start point
//   loop: PlinketMix(buffer, frames, rate, quality, channels)
//         PlinketEndDetect() / PlinketWasItALoop()   did it end or loop in that buffer?
//   PlinketEnd()                       release everything; only PlinketInit may follow
//
// Ownership: PlinketInit copies what it needs; the caller may free the image as soon as
// it returns. Names returned by PlinketSubsongName belong to the library and stay valid
// until the next PlinketInit or PlinketEnd.
//
// Threading: there is one player per process. PlinketMix may run on another thread than
// the rest (an audio callback, say): it waits at most 10 ms for the player's lock and
// otherwise returns at once, leaving the buffer untouched. Call PlinketInit, PlinketPlay
// and PlinketEnd only while no other thread is inside another Plinket function.
// PlinketEndDetect and PlinketWasItALoop may be called from any thread at any time (a
// UI thread polling while the audio thread mixes): they read atomically what the mixer
// last wrote. Only the mixing thread sees them exactly for the PlinketMix call that has
// just returned; elsewhere a call may be under way and report -1 or its events so far.
#pragma once

#if defined(__GNUC__)
#define PLINKET_API __attribute__((visibility("default")))
#else
#define PLINKET_API
#endif

// True if the first 16-bit little-endian value of `data` is a song version (3456 or
// 3457). Fewer than 2 bytes: false.
PLINKET_API bool PlankitCheck(void* data, int size);

// Loads a song image of `size` bytes. False if it is not a song this library can play
// (wrong version, malformed, truncated, out of memory); the empty song (one subsong) is
// loaded instead. Stops any playback.
PLINKET_API bool PlinketInit(void* data, int size);

// Number of subsongs.
PLINKET_API int PlinketInfo();

// The NUL-terminated name of subsong `index` (0-based); an empty string for an index
// outside 0 .. PlinketInfo() - 1.
PLINKET_API char* PlinketSubsongName(int index);

// Clears the echo, silences every channel and starts subsong `subsong` from its start
// point. False if there is no such subsong (nothing changes), or if its start point lies
// past the end of its order lists (the player is then silenced and stopped).
PLINKET_API bool PlinketPlay(int subsong);

// Renders `frames` frames of 16-bit PCM into `buffer` (frames * channels int16 values,
// left first when stereo). rate: 44100, 22050 or 11025. quality: 1 best, 2 medium,
// 3 fast (no interpolation, no de-click). channels: 1 or 2. `buffer` may be null: the
// song then advances as if the frames had been written. Any other argument value renders
// nothing, leaves the buffer untouched and does not advance the song. After the song has
// stopped, notes keep sounding and decaying.
PLINKET_API void PlinketMix(void* buffer, int frames, int rate, int quality, int channels);

// -1 if the song neither ended nor looped during the last PlinketMix call (also when that
// call rendered nothing: refused arguments, or the lock not obtained); otherwise the
// offset, in int16 values from the start of that call's buffer, of the tick at which it
// happened.
PLINKET_API int PlinketEndDetect();

// For the last end event: true if the song jumped to its loop point, false if it stopped.
PLINKET_API bool PlinketWasItALoop();

// Frees the song and the player's buffers.
PLINKET_API void PlinketEnd();
