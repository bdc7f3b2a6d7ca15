#include "main/game/logic/SeriesFundamental.h"

#include "main/audio/BandLimit.h"
#include "main/game/logic/WholeBins.h"

#include <algorithm>
#include <cmath>

namespace Audio
{

namespace
{
// A partial's clearance is its height over the spectrum between it and its neighbours, in octaves of power (3 dB
// steps). Where there is only noise it comes out at 1.1 on average, spread by 0.93; a series is taken when the sum
// over its partials stands this many spreads above what noise would give.
const float kNoiseClearance = 1.1f;
const float kNoiseSpread = 0.93f;
const float kSignificance = 3.0f;
// One partial counts for no more than this either way, so a single loud or empty place cannot decide.
const float kMostSaid = 6.0f;
const float kLeastSaid = -3.0f;
const float kMostClear = 64.0f;   // 2 to the kMostSaid
const float kLeastClear = 0.125f; // 2 to the kLeastSaid
const int kFewestPartials = 2;    // a series is never taken on one place alone

// Power against the peak's. Under 36 dB a partial counts as absent. A series must show its fundamental no more than
// 21 dB under the peak and 6 dB clear of the spectrum around it, and one of its own partials no more than 18 dB
// under: weaker things at those places are the window's leakage, the resampler's sidebands or folded overtones.
const float kAudible = 2.5e-4f;
const float kFundamentalLevel = 7.9e-3f;
const float kFundamentalClearance = 2.0f;
const float kSubstantial = 1.6e-2f;
// A weak fundamental is still there, audible and 3 dB clear of the spectrum around it: a headset or a pressed voice
// leaves it faint, 30 dB or more under the peak, but a partial of its own. Where none stands there, the series is
// another sound's (the music's chords over a bass line) more often than a voice's.
const float kPresentClearance = 1.0f;
// A steep headset takes a low voice's fundamental down into its second partial's leakage, or under the audible floor
// altogether. With the peak its third partial or higher, the series is still the voice's when nothing stands under
// that faint fundamental (it is 3 dB clear of the spectrum below it, or not there at all) and the two lowest partials
// besides the peak show as a fundamental would: a chord over a bass note stands in a smear below it as above.
const unsigned int kFewestWithoutFundamental = 3;
// A voice loudest on an overtone mostly has its second partial near its first: the formant that lifts the overtone
// lifts the second partial against the source's fall. A breathy voice's folds never close, and its second partial
// stands 10 to 16 dB under its first; one further under tells of other sounds taken for a series (music's chord over
// its bass note, the beat's thump under a melody). One more than 5 dB under is taken only from a series shown twice as
// clearly as otherwise.
const float kSecondLevel = 0.025f;
const float kWeakSecondLevel = 0.32f;
const float kWeakSecondSignificance = 2.0f * kSignificance;

const unsigned int kHighestHarmonic = 16;
const unsigned int kHighestPartial = 2 * kHighestHarmonic - 1; // a series is looked at up to twice its peak

// For each harmonic number up to the highest, its primes, smallest first (none has more than two), and for each of
// them the partials up to the highest that are not its multiples, one bit each: worked out once, without dividing.
struct Primes
{
    unsigned int count = 0;
    unsigned int notMultiples[2] = {0, 0};
};

struct PrimesTable
{
    Primes of[kHighestHarmonic + 1];

    constexpr PrimesTable() : of()
    {
        const unsigned int primes[] = {2, 3, 5, 7, 11, 13};
        for (unsigned int h = 2; h <= kHighestHarmonic; ++h)
        {
            for (unsigned int p : primes)
            {
                if (h % p != 0 || of[h].count == 2)
                    continue;
                for (unsigned int k = 1; k <= kHighestPartial; ++k)
                    of[h].notMultiples[of[h].count] |= k % p != 0 ? 1u << k : 0u;
                ++of[h].count;
            }
        }
    }
};
constexpr PrimesTable kPrimesOf;

const unsigned long kMostBins = 1024;
const float kSteadyWidth = 1.2f; // bins: a steady tone's peak where it falls to a quarter of its power

struct Spectrum
{
    const float* powers;
    int top;           // the highest bin holding anything: a real transform fills half the bins
    const float* sums; // sums[i]: the powers of the bins below i, for i up to summed + 1
    int summed;        // the highest bin in the sums, at most top

    float At(int bin) const { return powers[std::min(std::max(bin, 0), top)]; }

    // The mean power of the bins from `from` to `to` (fractional bins, kept inside the spectrum and the sums).
    float MeanBetween(float from, float to) const
    {
        const int first = std::max(1, BinAbove(from));
        const int last = std::min(summed, BinBelow(to));
        if (last < first)
            return At(static_cast<int>(std::lround(0.5f * (from + to))));
        return (sums[last + 1] - sums[first]) / static_cast<float>(last - first + 1);
    }

    // The strongest local maximum within `reach` bins of a fractional bin (0 when there is none), and where it lies,
    // between its bin and the stronger neighbour.
    float PeakNear(float at, float reach, float& where) const
    {
        const int from = std::max(1, BinBelow(at - reach));
        const int to = std::min(top - 1, BinAbove(at + reach));
        float best = 0.0f;
        int bestBin = 0;
        for (int bin = from; bin <= to; ++bin)
        {
            // Taken without branching: which bin wins follows the noise, and a guess at it is often wrong.
            const float power = powers[bin];
            const float peak = power >= std::max(powers[bin - 1], powers[bin + 1]) ? power : 0.0f;
            bestBin = peak > best ? bin : bestBin;
            best = std::max(best, peak);
        }
        if (best > 0.0f)
        {
            const int lower = powers[bestBin - 1] > powers[bestBin + 1] ? bestBin - 1 : bestBin;
            const float a = std::sqrt(powers[lower]);
            const float b = std::sqrt(powers[lower + 1]);
            where = static_cast<float>(lower) + b / (a + b);
        }
        return best;
    }

    // The power of a partial at a fractional bin, its two bins summed: within 1 dB wherever it falls between them,
    // where its stronger bin alone loses up to 4 dB midway.
    float LevelAt(float where) const
    {
        const int lower = std::min(std::max(static_cast<int>(where), 0), top - 1);
        return powers[lower] + powers[lower + 1];
    }

    // The width of the peak at a fractional bin where it falls to a quarter of its power (bins).
    float QuarterPowerWidth(float at) const
    {
        int bin = std::min(std::max(static_cast<int>(std::lround(at)), 1), top - 1);
        while (bin > 1 && powers[bin - 1] > powers[bin])
            --bin;
        while (bin < top - 1 && powers[bin + 1] > powers[bin])
            ++bin;
        const float level = 0.25f * powers[bin];
        int left = bin;
        while (left > 1 && powers[left - 1] > level)
            --left;
        int right = bin;
        while (right < top - 1 && powers[right + 1] > level)
            ++right;
        // Where the flanks cross the level, between the last bin above it and the next.
        const float leftCross =
            static_cast<float>(left) - (powers[left] - level) / std::max(powers[left] - powers[left - 1], 1e-30f);
        const float rightCross =
            static_cast<float>(right) + (powers[right] - level) / std::max(powers[right] - powers[right + 1], 1e-30f);
        return rightCross - leftCross;
    }
};

// The peak's own overtones, folded back into the spectrum by the detection rate: the resampler's filter leaves those
// just above its half weak, not gone, and those from where it stops (BandLimit::kStopFrom) 60 dB down, gone. They are
// there whichever harmonic the peak is, so a weak partial that one of them explains better than the series does
// speaks for no series. Vibrato sweeps the m-th overtone m times as far as the peak within the window, and a series'
// k-th partial k / h as far, so nearness is weighed against the sweep each would have.
struct FoldedOvertones
{
    static const int kHighest = 5; // above it a voice has little left to fold back
    int folded = 0;                // how many of them fold back into the spectrum
    int number[kHighest - 1];      // which overtone each is
    float at[kHighest - 1];        // where it lands
    float sweep;                   // the peak's own, in bins either way

    FoldedOvertones(const Spectrum& spectrum, float peakIndex)
        : sweep(0.5f * std::max(0.0f, spectrum.QuarterPowerWidth(peakIndex) - kSteadyWidth))
    {
        const float rate = 2.0f * static_cast<float>(spectrum.top);
        const float stopped = static_cast<float>(BandLimit::kStopFrom) * rate;
        for (int m = 2; m <= kHighest; ++m)
        {
            const float overtone = peakIndex * static_cast<float>(m);
            if (overtone > static_cast<float>(spectrum.top) && overtone < stopped)
            {
                number[folded] = m;
                at[folded++] = std::fabs(overtone - rate * std::round(overtone / rate));
            }
        }
    }

    // `share`: how far the wanted partial sweeps against the peak. A strong partial is a partial of the voice
    // itself, not a smear, unless it lies nearer to a folded overtone than to where the series wants it.
    bool Explain(float where, float wanted, float share, bool strong) const
    {
        if (folded == 0)
            return false;
        const float fromWanted = std::fabs(where - wanted) / (strong ? 1.0f : 1.0f + share * sweep);
        for (int i = 0; i < folded; ++i)
        {
            const float smear = strong ? 1.0f : 1.0f + static_cast<float>(number[i]) * sweep;
            if (std::fabs(where - at[i]) / smear < fromWanted)
                return true;
        }
        return false;
    }
};

// A clearance: power against the spectrum around it, in octaves, within what one partial may say. Where it is
// beyond either bound the logarithm is not needed.
float Clearance(float power, float around)
{
    if (!(around > 0.0f))
        return kMostSaid;
    const float ratio = power / around;
    if (ratio >= kMostClear)
        return kMostSaid;
    if (ratio <= kLeastClear)
        return kLeastSaid;
    return std::log2(ratio);
}

// What a series with this spacing shows at `at` (bins): the partial found there, its level (LevelAt), and the
// clearance of its peak over the middle half of the way to each neighbour, and when asked for, over the half below
// alone. False when what is there speaks for no series.
//
// The search takes whole bins, so it can find a peak up to a bin beyond the reach. Below the peak a voice's partials
// lie within it, and its fundamental no lower than `lowest`: a peak found past either is another sound's (a drum's
// thump, a note still ringing through the room), and the partial counts as absent.
bool Partial(const Spectrum& spectrum, const FoldedOvertones& folds, float at, float spacing, float share, float lowest,
             float peakLevel, float& level, float& clearance, float* clearanceBelow)
{
    if (clearanceBelow)
        *clearanceBelow = kLeastSaid;
    const float reach = std::min(1.0f + 0.02f * at, 0.25f * spacing);
    float where = at;
    const float power = spectrum.PeakNear(at, reach, where);
    level = power > 0.0f ? spectrum.LevelAt(where) : 0.0f;
    clearance = kLeastSaid;
    if (share < 1.0f && (std::fabs(where - at) > reach || where < lowest))
        level = 0.0f;
    if (!(level >= kAudible * peakLevel))
        return true;
    if (folds.Explain(where, at, share, level >= kSubstantial * peakLevel))
        return false;
    const float below = spectrum.MeanBetween(at - 0.75f * spacing, at - 0.25f * spacing);
    const float valley = 0.5f * (below + spectrum.MeanBetween(at + 0.25f * spacing, at + 0.75f * spacing));
    clearance = Clearance(power, valley);
    if (clearanceBelow)
        *clearanceBelow = Clearance(power, below);
    return true;
}

// How far the partials' clearance stands above what noise would give, in spreads of its sum; below zero when there
// are too few partials to tell.
float Significance(float clearance, int partials)
{
    if (partials < kFewestPartials)
        return -1.0f;
    const float n = static_cast<float>(partials);
    return (clearance - kNoiseClearance * n) / (kNoiseSpread * std::sqrt(n));
}

// How well the spectrum shows the peak as harmonic h of a series (a significance; below zero when it cannot be).
// The series must show its fundamental, its second partial no more than 16 dB under it (5 dB unless the series stands
// out twice as clearly), and one substantial partial of its own. A peak from its third harmonic up may have a weak
// fundamental, one a headset or a pressed voice left there but faint: then its second or third partial must show as
// the fundamental would, and the series stand out twice as clearly. Each prime p of h must be earned: the series of
// peak / h shares the partials at multiples of peak / (h / p), so only the others speak for it, below the peak and up
// to twice it where the spectrum reaches. The weakest prime's significance is the series'. `lowest`: the lowest
// fundamental asked for, in bins.
float SeriesSignificance(const Spectrum& spectrum, const FoldedOvertones& folds, float peakIndex, unsigned int h,
                         float peakLevel, float lowest)
{
    const Primes& primes = kPrimesOf.of[h];
    const int numPrimes = static_cast<int>(primes.count);
    const float spacing = peakIndex / static_cast<float>(h);
    int partials[2] = {0, 0};
    float clearance[2] = {0.0f, 0.0f};
    float strongest = 0.0f;
    float fundamental = 0.0f;
    bool weakSecond = false;
    bool weakFundamental = false;
    bool standIn = false;      // with a weak fundamental, the 2nd or 3rd partial shown as it would be
    bool filteredAway = false; // a fundamental the microphone took: the two lowest other partials must stand in
    for (unsigned int k = 1; k < 2 * h; ++k)
    {
        const float at = spacing * static_cast<float>(k);
        if (k == h || at > static_cast<float>(spectrum.top - 1))
            continue;
        float level = 0.0f;
        float c = 0.0f;
        float below = 0.0f; // asked for the fundamental alone
        const bool speaks = Partial(spectrum, folds, at, spacing, static_cast<float>(k) / static_cast<float>(h), lowest,
                                    peakLevel, level, c, k == 1 ? &below : nullptr);
        const bool shown = speaks && c >= kFundamentalClearance && level >= kFundamentalLevel * peakLevel;
        if (k == 1)
        {
            fundamental = level;
            weakFundamental = !shown;
            const bool present = speaks && c >= kPresentClearance;
            const bool absent = !(level >= kAudible * peakLevel);
            filteredAway = weakFundamental && h >= kFewestWithoutFundamental && !present &&
                           (absent || (speaks && below >= kPresentClearance));
            if (weakFundamental && !filteredAway && (h < 3 || !present))
                return -1.0f;
        }
        if (filteredAway && k <= (h > 3 ? 3u : 4u) && k != 1 && k != h && !shown)
            return -1.0f;
        if (weakFundamental && k <= 3 && shown)
            standIn = true;
        if (weakFundamental && !standIn && k >= std::min(3u, h - 1))
            return -1.0f;
        if (k == 2 && !weakFundamental && !(level >= kSecondLevel * fundamental))
            return -1.0f;
        if (k == 2)
            weakSecond = !weakFundamental && !(level >= kWeakSecondLevel * fundamental);
        if (!speaks || (k == 1 && weakFundamental))
            continue; // a weak fundamental is taken as filtered away: it speaks neither for the series nor against it
        strongest = std::max(strongest, level);
        for (int i = 0; i < numPrimes; ++i)
        {
            if ((primes.notMultiples[i] >> k) & 1u)
            {
                ++partials[i];
                clearance[i] += c;
            }
        }
    }
    if (numPrimes == 0 || !(strongest >= kSubstantial * peakLevel))
        return -1.0f;
    float weakest = Significance(clearance[0], partials[0]);
    if (numPrimes > 1)
        weakest = std::min(weakest, Significance(clearance[1], partials[1]));
    if ((weakSecond || weakFundamental) && weakest < kWeakSecondSignificance)
        return -1.0f;
    return weakest;
}

} // namespace

float SeriesFundamental(const float* powers, unsigned long num, float peakIndex, float lowestFundamental)
{
    const unsigned long top = num / 2;
    const float lowest = lowestFundamental - kInterpolationStray;
    if (!(lowest > 0.0f) || !(peakIndex >= 2.0f * lowest) || top < 3 || top >= kMostBins)
        return peakIndex;
    // A series is looked at up to twice the peak, and the spectrum around its partials no further: summing the
    // bins above would be wasted (each sum waits on the one before).
    const int summed = std::min(static_cast<int>(top), static_cast<int>(2.0f * peakIndex));
    float sums[kMostBins + 1];
    sums[0] = 0.0f;
    for (int i = 0; i <= summed; ++i)
        sums[i + 1] = sums[i] + powers[i];
    const Spectrum spectrum = {powers, static_cast<int>(top), sums, summed};
    float where = peakIndex;
    if (!(spectrum.PeakNear(peakIndex, 1.0f, where) > 0.0f))
        return peakIndex;
    const float peakLevel = spectrum.LevelAt(where);

    // The best-shown series wins, or the lowest-pitched series it is part of that holds too: a series of every
    // second partial of the voice shows as clearly as the voice's own.
    const unsigned int highest = std::min(kHighestHarmonic, static_cast<unsigned int>(peakIndex / lowest));
    const FoldedOvertones folds(spectrum, peakIndex);
    float significance[kHighestHarmonic + 1] = {};
    unsigned int best = 1;
    for (unsigned int h = 2; h <= highest; ++h)
    {
        significance[h] = SeriesSignificance(spectrum, folds, peakIndex, h, peakLevel, lowest);
        if (significance[h] >= kSignificance && (best == 1 || significance[h] > significance[best]))
            best = h;
    }
    unsigned int chosen = best;
    for (unsigned int h = 2 * best; best > 1 && h <= highest; h += best)
    {
        if (significance[h] >= kSignificance)
            chosen = h;
    }
    return peakIndex / static_cast<float>(chosen);
}

} // namespace Audio
