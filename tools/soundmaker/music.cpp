/*
 * Composes four looping tracks from note tables written in the code and renders them to samples.
 * Each track function opens a Score of eight four-beat bars, writes its parts onto the two buses,
 * and ends with finishLoop, which mixes the buses, folds the ringing tail back onto the start and
 * sets the level. Bass, hand drums and shakers go to the dry bus; the other parts go to the wet
 * bus and so through the reverb. Positions and lengths are kept in beats and turned into seconds
 * by Score::at just before a voice is rendered.
 */
#include "tools/soundmaker/music.h"

#include <cstdint>
#include <vector>

#include "tools/soundmaker/dsp_math.h"
#include "tools/soundmaker/instruments.h"
#include "tools/soundmaker/score.h"

namespace pelloran::soundmaker {
namespace {

// The sound set writes kMusicRate into the WAV headers of these loops, so rendering at another
// rate would change their pitch and speed on playback.
constexpr int kRate = kMusicRate;
// Loop loudness: an even, background level, with peaks kept well off full scale.
constexpr double kLoopRmsDb = -13.0;
// Peaks get 11.5 dB of room above the RMS target. All four loops share this pair of levels, so
// moving from one track to another does not jump in loudness.
constexpr double kLoopCeilingDb = -1.5;

// Up-and-down arpeggio of a chord in eighths, one bar per chord.
void addArpeggio(Score& score, const std::vector<Chord>& chords, double amp,
                 const std::vector<int>& order, void (*play)(Score&, double, int, double)) {
  // The chord's own length is not used: the eight-entry orders passed in this file fill four beats
  // exactly. The modulo wraps an order entry that is too high for a small chord, but a chord must
  // have at least one pitch. In the menu, the chord at beat 4 with i = 3 has order 2, so pitch 57
  // sounds at beat 5.5, which is 3.3 s at 100 bpm.
  for (const Chord& c : chords) {
    for (std::size_t i = 0; i < order.size(); ++i) {
      const int pitch = c.pitches[static_cast<std::size_t>(order[i]) % c.pitches.size()];
      play(score, score.at(c.beat + 0.5 * static_cast<double>(i)), pitch, amp);
    }
  }
}

// Has the signature addArpeggio expects of its play callback, with the time already in seconds.
void marimbaNote(Score& score, double t, int pitch, double amp) {
  addMarimba(score.wet, score.rate(), t, midiToHz(pitch), amp);
}

// Plays both the tune and the quiet music-box layer of makeSnowMusic, which differ only in pitch,
// time and level, so a change of timbre here alters both.
void celestaNote(Score& score, double t, int pitch, double amp) {
  BellDef celesta;
  celesta.ratio = 4.0;
  celesta.index = 1.1;
  celesta.t60 = 1.6;
  celesta.indexT60 = 0.12;
  addBell(score.wet, score.rate(), t, midiToHz(pitch), amp, celesta);
}

// Score::at has no start offset, so it converts a length in beats as well as a position. Both go
// through it here.
void addPads(Score& score, const std::vector<Chord>& chords, double amp, const PadDef& def) {
  for (const Chord& c : chords) {
    addPad(score.wet, score.rate(), score.at(c.beat), score.at(c.length), chordHz(c.pitches), amp,
           def);
  }
}

// The line goes to the dry bus so that the reverb does not blur the low notes.
void addBassLine(Score& score, const std::vector<Note>& notes, double amp) {
  for (const Note& n : notes) {
    addBass(score.dry, score.rate(), score.at(n.beat), midiToHz(n.pitch), score.at(n.length), amp);
  }
}

}  // namespace

// Eight bars at 100 bpm last 32 * 0.6 = 19.2 s. The amplitudes below set only the balance between
// the parts, because finishLoop rescales the whole mix to a fixed RMS.
Signal makeMenuMusic() {
  Score score(kRate, 100.0, 8, 6.0);
  const std::vector<Chord> chords{{0, 4, {48, 55, 60, 64}},  {4, 4, {45, 52, 57, 60}},
                                  {8, 4, {41, 53, 57, 60}},  {12, 4, {43, 55, 59, 62}},
                                  {16, 4, {48, 55, 60, 64}}, {20, 4, {45, 52, 57, 60}},
                                  {24, 4, {50, 57, 60, 65}}, {28, 4, {43, 53, 59, 62}}};
  PadDef pad;
  pad.attack = 0.5;
  pad.release = 1.0;
  pad.brightness = 0.35;
  addPads(score, chords, 0.22, pad);

  // Electric-piano melody: FM with a 1:1 ratio gives a soft, rounded tine.
  const std::vector<Note> melody{
      {0, 1, 76},      {1, 1, 79},  {2, 1.5, 84}, {3.5, 0.5, 83}, {4, 1, 81},  {5, 1, 79},
      {6, 2, 76},      {8, 1, 77},  {9, 1, 81},   {10, 1, 84},    {11, 1, 81}, {12, 1.5, 79},
      {13.5, 0.5, 77}, {14, 2, 74}, {16, 1, 76},  {17, 1, 79},    {18, 1, 84}, {19, 1, 88},
      {20, 1, 86},     {21, 1, 84}, {22, 2, 81},  {24, 1, 77},    {25, 1, 81}, {26, 1, 84},
      {27, 1, 81},     {28, 1, 83}, {29, 1, 79},  {30, 1, 74},    {31, 1, 77}};
  BellDef piano;
  piano.ratio = 1.0;
  piano.index = 1.4;
  piano.t60 = 1.8;
  piano.indexT60 = 0.5;
  for (const Note& n : melody) {
    addBell(score.wet, kRate, score.at(n.beat), midiToHz(n.pitch), 0.32, piano);
  }
  // Soft marimba keeping the eighths going under the tune.
  addArpeggio(score, chords, 0.12, {1, 2, 3, 2, 1, 2, 3, 2}, marimbaNote);

  // The bass is derived from the chords, so the first pitch of each chord must stay its root.
  // Subtracting 12 drops the root an octave, and subtracting 5 gives the fifth above that lowered
  // root: 48 yields 36, 43, 36 on beats 0, 2 and 3 of the bar.
  std::vector<Note> bass;
  for (const Chord& c : chords) {
    bass.push_back({c.beat, 1.5, c.pitches[0] - 12});
    bass.push_back({c.beat + 2.0, 1.0, c.pitches[0] - 5});
    bass.push_back({c.beat + 3.0, 0.9, c.pitches[0] - 12});
  }
  addBassLine(score, bass, 0.35);

  ReverbDef reverb;
  reverb.roomSize = 0.82;
  reverb.wet = 0.3;
  return score.finishLoop(reverb, kLoopRmsDb, kLoopCeilingDb);
}

// Eight bars at 96 bpm last exactly 20 s. The marimba carries the chords here, with the pad set
// low behind it.
Signal makeForestMusic() {
  Score score(kRate, 96.0, 8, 6.0);
  const std::vector<Chord> chords{{0, 4, {55, 59, 62, 67}},  {4, 4, {52, 55, 59, 64}},
                                  {8, 4, {48, 55, 60, 64}},  {12, 4, {50, 57, 62, 66}},
                                  {16, 4, {55, 59, 62, 67}}, {20, 4, {52, 55, 59, 64}},
                                  {24, 4, {45, 57, 60, 64}}, {28, 4, {50, 57, 62, 66}}};
  addArpeggio(score, chords, 0.3, {0, 1, 2, 3, 2, 1, 2, 1}, marimbaNote);

  const std::vector<Note> melody{{0, 1.5, 74},    {1.5, 0.5, 71}, {2, 1, 74},      {3, 1, 79},
                                 {4, 1.5, 76},    {5.5, 0.5, 74}, {6, 2, 71},      {8, 1, 72},
                                 {9, 1, 76},      {10, 1.5, 79},  {11.5, 0.5, 76}, {12, 1, 78},
                                 {13, 1, 76},     {14, 1, 74},    {15, 1, 69},     {16, 1, 71},
                                 {17, 1, 74},     {18, 1, 79},    {19, 1, 81},     {20, 1.5, 83},
                                 {21.5, 0.5, 81}, {22, 1, 79},    {23, 1, 76},     {24, 1, 76},
                                 {25, 1, 72},     {26, 1, 69},    {27, 1, 72},     {28, 2, 74},
                                 {30, 1, 78},     {31, 0.5, 81},  {31.5, 0.5, 78}};
  // Each plucked note gets its own seed, so repeated pitches need not share the same noise, while
  // the fixed start keeps every render identical. Inserting a note shifts the seeds of all notes
  // after it.
  std::uint64_t seed = 1000;
  for (const Note& n : melody) {
    PluckDef guitar;
    guitar.brightness = 0.45;
    guitar.t60 = 1.8;
    // The tune has no rests, so the extra 0.05 s makes a note overlap the next one slightly: a
    // one-beat note is given 0.625 + 0.05 = 0.675 s.
    guitar.length = score.at(n.length) + 0.05;
    guitar.seed = seed++;
    addPluck(score.wet, kRate, score.at(n.beat), midiToHz(n.pitch), 0.55, guitar);
  }

  PadDef pad;
  pad.attack = 0.9;
  pad.release = 1.2;
  pad.brightness = 0.25;
  addPads(score, chords, 0.12, pad);

  std::vector<Note> bass;
  for (const Chord& c : chords) {
    // Keeps the bass in one register whatever the chord's voicing: 55 drops to 43, while 48 and 45
    // are already low and stay. Across these chords the root lies between 38 and 48. Adding 7
    // below gives the fifth.
    const int root = c.pitches[0] < 50 ? c.pitches[0] : c.pitches[0] - 12;
    bass.push_back({c.beat, 1.5, root});
    bass.push_back({c.beat + 2.0, 0.9, root + 7});
    bass.push_back({c.beat + 3.0, 0.9, root});
  }
  addBassLine(score, bass, 0.4);

  // A light shaker on the off-beats, slightly louder on the second of each pair.
  for (int e = 0; e < 64; ++e) {
    // Counting in eighths, odd values are the off-beats: e = 1 falls on beat 0.5 at 0.06 and e = 3
    // on beat 1.5 at 0.1.
    if (e % 2 == 0) continue;
    addShaker(score.dry, kRate, score.at(0.5 * e), e % 4 == 3 ? 0.1 : 0.06,
              static_cast<std::uint64_t>(2000 + e));
  }

  ReverbDef reverb;
  reverb.roomSize = 0.78;
  reverb.damping = 0.4;
  reverb.wet = 0.25;
  return score.finishLoop(reverb, kLoopRmsDb, kLoopCeilingDb);
}

// Eight bars at 105 bpm last about 18.3 s. The plucked line is rendered apart from the buses so
// that it alone gets an echo.
Signal makeDesertMusic() {
  Score score(kRate, 105.0, 8, 6.0);
  // D hijaz: D Eb F# G A Bb C, with the augmented second between Eb and F#.
  const std::vector<Chord> chords{{0, 4, {50, 57, 62, 66}},  {4, 4, {51, 58, 63, 67}},
                                  {8, 4, {50, 57, 62, 66}},  {12, 4, {48, 55, 60, 63}},
                                  {16, 4, {50, 57, 62, 66}}, {20, 4, {51, 58, 63, 67}},
                                  {24, 4, {43, 55, 58, 62}}, {28, 4, {50, 57, 62, 66}}};
  PadDef drone;
  drone.attack = 1.0;
  drone.release = 1.0;
  drone.brightness = 0.3;
  drone.detuneCents = 5.0;
  addPads(score, chords, 0.16, drone);

  const std::vector<Note> melody{
      {0, 0.5, 74},    {0.5, 0.5, 75},  {1, 1, 78},      {2, 0.5, 79},    {2.5, 0.5, 78},
      {3, 0.5, 75},    {3.5, 0.5, 74},  {4, 1, 75},      {5, 0.5, 79},    {5.5, 0.5, 78},
      {6, 1, 75},      {7, 1, 74},      {8, 0.5, 69},    {8.5, 0.5, 70},  {9, 0.5, 72},
      {9.5, 0.5, 70},  {10, 1, 69},     {11, 0.5, 66},   {11.5, 0.5, 67}, {12, 1, 72},
      {13, 0.5, 70},   {13.5, 0.5, 69}, {14, 0.5, 67},   {14.5, 0.5, 66}, {15, 1, 63},
      {16, 1, 62},     {17, 0.5, 66},   {17.5, 0.5, 67}, {18, 1, 69},     {19, 1, 74},
      {20, 0.5, 75},   {20.5, 0.5, 74}, {21, 0.5, 75},   {21.5, 0.5, 78}, {22, 1.5, 79},
      {23.5, 0.5, 78}, {24, 0.5, 79},   {24.5, 0.5, 81}, {25, 1, 82},     {26, 0.5, 81},
      {26.5, 0.5, 79}, {27, 1, 78},     {28, 0.5, 75},   {28.5, 0.5, 74}, {29, 0.5, 72},
      {29.5, 0.5, 70}, {30, 1, 69},     {31, 0.5, 72},   {31.5, 0.5, 75}};
  std::uint64_t seed = 3000;
  // Must be as long as the wet bus: the sum below indexes both with the same counter, and the tail
  // room leaves space for the last echoes.
  Signal oud(score.wet.size(), 0.0);
  for (const Note& n : melody) {
    PluckDef string;
    string.brightness = 0.7;
    string.t60 = 1.1;
    string.length = score.at(n.length) + 0.03;
    string.seed = seed++;
    addPluck(oud, kRate, score.at(n.beat), midiToHz(n.pitch), 0.5, string);
  }
  // Echoes come every three quarters of a beat, about 0.43 s. The first is at 0.25 of the note and
  // the second at 0.25 * 0.3 = 0.075.
  addEcho(oud, kRate, score.at(0.75), 0.3, 0.25);
  for (std::size_t i = 0; i < oud.size(); ++i) score.wet[i] += oud[i];

  // Hand drums in the maqsum rhythm: dum tek - tek dum - tek -, with a roll closing the phrase.
  std::uint64_t drumSeed = 4000;
  // Together the drums and shakers fill all eight eighths of a bar, the shakers taking those the
  // drums leave empty. One seed counter runs through every hit, so adding or moving a call changes
  // the noise of the later ones.
  for (int bar = 0; bar < 8; ++bar) {
    const double b = bar * 4.0;
    addDrumLow(score.dry, kRate, score.at(b), 0.4, drumSeed++);
    addDrumHigh(score.dry, kRate, score.at(b + 0.5), 0.2, drumSeed++);
    addDrumHigh(score.dry, kRate, score.at(b + 1.5), 0.2, drumSeed++);
    addDrumLow(score.dry, kRate, score.at(b + 2.0), 0.36, drumSeed++);
    // The last bar swaps its closing tek and shaker for four sixteenths that swell from 0.14 to
    // 0.17 and lead into beat 0 when the loop repeats.
    if (bar == 7) {
      for (double r : {3.0, 3.25, 3.5, 3.75}) {
        addDrumHigh(score.dry, kRate, score.at(b + r), 0.14 + 0.04 * (r - 3.0), drumSeed++);
      }
    } else {
      addDrumHigh(score.dry, kRate, score.at(b + 3.0), 0.2, drumSeed++);
      addShaker(score.dry, kRate, score.at(b + 3.5), 0.07, drumSeed++);
    }
    addShaker(score.dry, kRate, score.at(b + 1.0), 0.05, drumSeed++);
    addShaker(score.dry, kRate, score.at(b + 2.5), 0.05, drumSeed++);
  }

  std::vector<Note> bass;
  for (const Chord& c : chords) {
    // The limit is 48 here and the test is strict, so 48 itself drops to 36 while 43 stays. The
    // roots end up between 36 and 43.
    const int root = c.pitches[0] < 48 ? c.pitches[0] : c.pitches[0] - 12;
    bass.push_back({c.beat, 1.8, root});
    bass.push_back({c.beat + 2.0, 1.8, root});
  }
  addBassLine(score, bass, 0.3);

  ReverbDef reverb;
  reverb.roomSize = 0.8;
  reverb.damping = 0.5;
  reverb.wet = 0.28;
  return score.finishLoop(reverb, kLoopRmsDb, kLoopCeilingDb);
}

// Eight bars at 90 bpm last about 21.3 s. The tail room is a second longer than in the other loops
// because this piece has the slowest pad release and the largest room setting.
Signal makeSnowMusic() {
  Score score(kRate, 90.0, 8, 7.0);
  const std::vector<Chord> chords{{0, 4, {53, 57, 60, 64}},  {4, 4, {50, 57, 60, 65}},
                                  {8, 4, {46, 57, 62, 65}},  {12, 4, {48, 55, 60, 65}},
                                  {16, 4, {53, 57, 60, 64}}, {20, 4, {45, 55, 60, 64}},
                                  {24, 4, {46, 57, 62, 65}}, {28, 4, {48, 55, 60, 64}}};
  PadDef pad;
  pad.attack = 1.6;
  pad.release = 2.2;
  pad.brightness = 0.45;
  pad.detuneCents = 9.0;
  addPads(score, chords, 0.3, pad);

  const std::vector<Note> melody{
      {0, 1.5, 81},    {1.5, 0.5, 79}, {2, 1, 77},  {3, 1, 84},    {4, 2, 81},      {6, 1, 77},
      {7, 1, 74},      {8, 1, 74},     {9, 1, 77},  {10, 1.5, 81}, {11.5, 0.5, 82}, {12, 3, 79},
      {15, 1, 76},     {16, 1, 77},    {17, 1, 81}, {18, 1, 84},   {19, 1, 88},     {20, 1.5, 84},
      {21.5, 0.5, 81}, {22, 1, 79},    {23, 1, 76}, {24, 1, 77},   {25, 1, 74},     {26, 1, 77},
      {27, 1, 81},     {28, 2, 79},    {30, 1, 77}, {31, 1, 76}};
  for (const Note& n : melody) celestaNote(score, score.at(n.beat), n.pitch, 0.3);

  // A music box far above, one chord tone a beat.
  for (const Chord& c : chords) {
    for (int i = 0; i < 4; ++i) {
      // Cycles through chord tones 1, 2, 3, 1 and leaves the root to the bass, so each chord needs
      // at least four pitches. Two octaves up, the first chord gives 81, 84, 88, 81, placed half a
      // beat after each beat.
      const int pitch = c.pitches[static_cast<std::size_t>(1 + i % 3)] + 24;
      celestaNote(score, score.at(c.beat + i + 0.5), pitch, 0.07);
    }
  }

  // Bells on the two halves of the phrase: an inharmonic ratio gives the hum and the ring.
  BellDef bell;
  bell.ratio = 1.4;
  bell.index = 2.2;
  bell.t60 = 4.0;
  bell.indexT60 = 1.0;
  // The bells mark the first and fourth bars of each half: pitch 65 at beats 0 and 16, and the
  // softer 67 at beats 12 and 28.
  addBell(score.wet, kRate, score.at(0), midiToHz(65), 0.16, bell);
  addBell(score.wet, kRate, score.at(16), midiToHz(65), 0.16, bell);
  addBell(score.wet, kRate, score.at(12), midiToHz(67), 0.1, bell);
  addBell(score.wet, kRate, score.at(28), midiToHz(67), 0.1, bell);

  // Wind: slow breaths of high, filtered noise.
  for (int bar = 0; bar < 8; bar += 2) {
    // Each breath covers 7 beats from half a beat into its pair of bars, leaving one beat of calm
    // before the next. The frequency climbs by 600 per breath, from 2600 to 4400, and the last one
    // ends at beat 31.5, inside the loop.
    addAir(score.wet, kRate, score.at(bar * 4.0 + 0.5), score.at(7.0), 2600.0 + 300.0 * bar, 0.03,
           static_cast<std::uint64_t>(5000 + bar));
  }

  std::vector<Note> bass;
  // One note per bar, stopping 0.2 beat short so that the next root is heard as a new note.
  for (const Chord& c : chords) bass.push_back({c.beat, 3.8, c.pitches[0] - 12});
  addBassLine(score, bass, 0.22);

  ReverbDef reverb;
  reverb.roomSize = 0.9;
  reverb.damping = 0.25;
  reverb.wet = 0.42;
  return score.finishLoop(reverb, kLoopRmsDb, kLoopCeilingDb);
}

}  // namespace pelloran::soundmaker
