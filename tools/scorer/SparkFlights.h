#pragma once

#include <memory>

class TrilFXManager;

namespace scorer
{

// The note sparks' flight to the flair meter, flown as the program flies them: from the notes' places in the game
// skin's song view, with the disc's spark effects on an effects manager of the run's own (unless the program has
// one), so that a singer's flair rises when a spark lands, as it does on the set, and not when it was sent.
class SparkFlights
{
public:
    SparkFlights();
    ~SparkFlights();
    SparkFlights(const SparkFlights&) = delete;
    SparkFlights& operator=(const SparkFlights&) = delete;

    // One frame of flight, after the singers were scored.
    void Update(float seconds);

private:
    std::unique_ptr<TrilFXManager> m_own;
};

} // namespace scorer
