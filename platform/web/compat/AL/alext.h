// The two OpenAL Soft extensions the engine asks for, as their public specifications define
// them. Emscripten's OpenAL offers neither loopback mixing nor device pausing, so the engine's
// checks for them fail and it goes on without, as with any OpenAL that lacks them.
#pragma once
#include <AL/al.h>
#include <AL/alc.h>

#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_STEREO_SOFT 0x1501
#define ALC_FLOAT_SOFT 0x1406

typedef ALCdevice*(*LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar*);
typedef void(*LPALCRENDERSAMPLESSOFT)(ALCdevice*, ALCvoid*, ALCsizei);
typedef void(*LPALCDEVICEPAUSESOFT)(ALCdevice*);
typedef void(*LPALCDEVICERESUMESOFT)(ALCdevice*);
