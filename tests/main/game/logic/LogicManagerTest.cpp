/*
 * Follows queued logics from start to deletion through a shared log. StepLogic records the calls
 * made on it and its own destruction, and asks to quit after a given number of updates, so the
 * order of the entries shows how the manager takes one logic after another. The manager deletes
 * the logics it has accepted, so the tests hand it new objects and do not free them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/game/logic/Logic.h"
#include "main/game/logic/LogicManager.h"

namespace
{

// Writes what happens to it into a shared log; finishes after `frames` updates.
class StepLogic : public Logic
{
public:
    StepLogic(std::vector<std::string>& log, char name, int frames) : m_log(log), m_name(name), m_frames(frames) {}
    ~StepLogic() override { Note("deleted"); }
    void Init() override { Note("Init"); }
    void Update(float) override
    {
        Note("Update");
        // Counts down before comparing: given 2 frames, the first update leaves 1 and goes on, the
        // second leaves 0 and asks to quit.
        m_isReadyToQuit = --m_frames <= 0;
    }
    void Cleanup() override { Note("Cleanup"); }

private:
    void Note(const char* what) { m_log.push_back(std::string(1, m_name) + " " + what); }

    std::vector<std::string>& m_log;
    char m_name;
    int m_frames;
};

TEST(LogicManagerTest, PhasesRunInTurnAndLeaveCleanedUp)
{
    std::vector<std::string> log;
    LogicManager manager;
    EXPECT_EQ(manager.GetState(), LogicManager::IDLE);
    manager.Update(0.016f);
    EXPECT_TRUE(log.empty());

    ASSERT_TRUE(manager.QueueLogic(new StepLogic(log, 'a', 2)));
    ASSERT_TRUE(manager.QueueLogic(new StepLogic(log, 'b', 1)));
    // Logic a needs two updates, so it is still active after this call and gone after the next,
    // which leaves the manager between logics. Logic b needs one and is over by the end of the
    // third call.
    manager.Update(0.016f);
    EXPECT_EQ(manager.GetState(), LogicManager::ACTIVE);
    EXPECT_NE(manager.GetActiveLogic(), nullptr);
    manager.Update(0.016f);
    EXPECT_EQ(manager.GetState(), LogicManager::TRANSITIONING);
    EXPECT_EQ(manager.GetActiveLogic(), nullptr);
    manager.Update(0.016f);
    EXPECT_EQ(manager.GetState(), LogicManager::IDLE);

    const std::vector<std::string> expected = {"a Init", "a Update", "a Update",  "a Cleanup", "a deleted",
                                               "b Init", "b Update", "b Cleanup", "b deleted"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(manager.PopLogicFront());
}

TEST(LogicManagerTest, TheQueueTakesThirtyOneAndClearDeletesWithoutCleanup)
{
    std::vector<std::string> log;
    LogicManager manager;
    for (int i = 0; i < LogicManager::MAX_LOGICS - 1; ++i)
        ASSERT_TRUE(manager.QueueLogic(new StepLogic(log, 'q', 1)));
    // A refused logic stays with the caller, so this one can live on the stack; had the queue
    // taken it, the manager would delete a local object.
    StepLogic refused(log, 'r', 1);
    EXPECT_FALSE(manager.QueueLogic(&refused));
    // This runs the first logic to its end and deletes it, leaving 30 of the 31. The log is then
    // emptied, so what follows comes from Clear alone: 30 deletions and no Cleanup.
    manager.Update(0.016f);
    log.clear();
    manager.Clear();
    EXPECT_EQ(manager.GetState(), LogicManager::IDLE);
    EXPECT_EQ(log, std::vector<std::string>(LogicManager::MAX_LOGICS - 2, "q deleted"));
}

} // namespace
