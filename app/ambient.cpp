// Composing the ambient track from the ambient sequence and stepping through it.
#include "app/ambient.h"

#include "core/sequence.h"
#include "world/ambient_state.h"
#include "world/game_state.h"

namespace {

// Frames between two steps of the track.
constexpr int kStepFrames = 140;
// Seven silent steps come before the first sound.
constexpr int kLeadIn = -7;

// A sample number 0..16 different from the ones given (-1 stands for none).
int DrawSample(SEQUENCE& s, int not1, int not2) {
    int k;
    do {
        k = SequenceNext(s, AMBIENT_SAMPLE_COUNT - 1);
    } while (k == not1 || k == not2);
    return k;
}

}  // namespace

void ComposeAmbientTrack() {
    SEQUENCE& s = game->ambient;
    AMBIENT_TRACK& track = game->ambientTrack;
    int a = SequenceNext(s, AMBIENT_SAMPLE_COUNT - 1);
    int b = DrawSample(s, a, -1);
    int c = DrawSample(s, a, b);
    int period = SequenceNext(s, 15) + 1;
    int d = DrawSample(s, a, b);  // may equal c
    for (HEFFECT& step : track.steps) step = 0;
    // Sixteen bars of eight steps: a on the first, sometimes d on the third, b on the fifth, and c
    // on the seventh of every period-th bar; the odd steps rest.
    for (int i = 0; i < AMBIENT_STEP_COUNT / 8; ++i) {
        track.steps[8 * i] = AmbientSample(a);
        if (SequenceNext(s, 4) == 0)
            track.steps[8 * i + 2] = AmbientSample(d);
        track.steps[8 * i + 4] = AmbientSample(b);
        if (i % period == 0)
            track.steps[8 * i + 6] = AmbientSample(c);
    }
    track.position = kLeadIn;
}

void StepAmbientTrack() {
    AMBIENT_TRACK& track = game->ambientTrack;
    if (static_cast<int>(game->frameCounter) % kStepFrames != 0)
        return;
    if (track.position >= 0) {
        HEFFECT step = track.steps[track.position];
        if (step != 0)
            PlaySound(step, 50);
    }
    track.position += 1;
    if (track.position >= AMBIENT_STEP_COUNT)
        track.position = 0;
}
