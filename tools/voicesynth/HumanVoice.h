#pragma once

#include <vector>

// A voice shaped like a person's: glottal pulses whose spectrum falls with frequency, sung through the formants of
// a vowel, with consonants before the syllables and gaps after them, vibrato, cycle-to-cycle jitter and shimmer,
// breath noise in the voice and breaths taken between phrases. Its formants lift middle partials above the
// fundamental, as a real singer's do.
namespace voicesynth
{

struct SungNote;
struct VoiceOptions;

enum class Register
{
    kBass,
    kTenor,
    kAlto,
    kSoprano,
};

enum class Vowel
{
    kA,
    kI,
    kU,
    kMixed, // each syllable its own, by chance
};

const Register kRegisters[] = {Register::kBass, Register::kTenor, Register::kAlto, Register::kSoprano};
const Vowel kVowels[] = {Vowel::kA, Vowel::kI, Vowel::kU, Vowel::kMixed};

// As the voice synthesiser's options name them: "bass" ... "soprano"; "a", "i", "u", "mixed".
const char* RegisterName(Register voiceType);
const char* VowelName(Vowel vowel);

struct HumanVoice
{
    bool on = false; // otherwise the plain harmonic voice sings
    Register voiceType = Register::kTenor;
    Vowel vowel = Vowel::kMixed;
    bool consonants = true;     // a consonant before each syllable, a short gap after it
    double jitterPercent = 0.6; // spread of the length of one glottal cycle against the next
    double shimmerDb = 0.4;     // spread of the strength of one cycle against the next
    double breathDb = -24.0;    // turbulent noise in the voice, against the voiced sound
    bool breaths = true;        // a breath taken before a phrase that follows a pause
    bool whisper = false;       // breath alone: the syllables and breaths without any voicing
    bool breathy = false;       // folds that never close: a strong fundamental, its second partial 12 dB under it
};

// Lowest and highest notes the register sings comfortably (MIDI).
void RegisterRange(Register voiceType, double& lowest, double& highest);

// The melody as a singer of that register sings it: moved by the whole octaves that leave the fewest notes outside the
// range (none when it fits as well as written), and each note still outside taken by octaves into it, as untrained
// singers do.
std::vector<SungNote> SungInRegister(Register voiceType, const std::vector<SungNote>& notes);

// The sung notes before the level is set: `total` samples, the notes already moved by lateness, detune and octave.
std::vector<double> SingHuman(const std::vector<SungNote>& notes, const VoiceOptions& options, std::size_t total);

} // namespace voicesynth
