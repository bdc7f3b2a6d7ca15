/*
 * Exercises the thread wrapper with real threads: priority, joining, destruction and the recursive
 * mutex. Each worker gets its attributes from WorkerAttr and a pointer to a local of the test as
 * argument, so that local has to live until the thread has been joined or destroyed.
 */
#include "libs/vantoThreads/vthread.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cstring>

namespace
{
vthread_attr WorkerAttr(const char* name)
{
    vthread_attr attr = {};
    std::strcpy(attr.name, name);
    attr.priority = 16;
    attr.stackSize = 0x10000;
    vthread_attr_init(&attr);
    return attr;
}

// On Linux the nice value belongs to each thread, so it is asked for by thread id and not by
// process id.
void* OwnNice(void* arg)
{
    *static_cast<int*>(arg) = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
    return nullptr;
}

// Returns its own argument, which lets a test recognise the pointer that comes out of the join.
void* Double(void* arg)
{
    int* value = static_cast<int*>(arg);
    *value *= 2;
    return value;
}
}

TEST(VthreadTest, AThreadRunsAtThePriorityItWasMadeWith)
{
    const int ownNice = getpriority(PRIO_PROCESS, 0);
    struct Case
    {
        int priority;
        int nice; // above the process's own
    } cases[] = {{16, 0}, {20, 5}, {31, 19}};
    for (const Case& c : cases)
    {
        vthread_attr attr = WorkerAttr("nice_thread");
        attr.priority = c.priority;
        vthread thread = {};
        // Outside the range of nice values, so a match can only come from the thread.
        int nice = -100;
        ASSERT_EQ(vthread_create(&thread, &attr, OwnNice, &nice), 0);
        vthread_join(&thread, nullptr);
        vthread_destroy(&thread);
        // The table's value is a floor and not added: with an own nice of 3, priority 20 gives 5,
        // and with 10 it stays 10.
        EXPECT_EQ(nice, std::min(19, std::max(ownNice, c.nice))) << c.priority;
    }
}

TEST(VthreadTest, ThreadRunsJoinsWithItsResultAndIsDestroyed)
{
    vthread_attr attr = WorkerAttr("test_thread");
    EXPECT_NE(attr.stackAddr, nullptr);
    vthread thread = {};
    int value = 21;
    ASSERT_EQ(vthread_create(&thread, &attr, Double, &value), 0);
    void* result = nullptr;
    EXPECT_EQ(vthread_join(&thread, &result), 0);
    EXPECT_EQ(result, &value);
    EXPECT_EQ(value, 42);
    EXPECT_TRUE(vthread_is_terminated(&thread));
    EXPECT_EQ(vthread_destroy(&thread), 0);
    delete[] static_cast<char*>(attr.stackAddr);
}

TEST(VthreadTest, DestroyWaitsForAThreadNobodyJoined)
{
    vthread_attr attr = WorkerAttr("unjoined");
    vthread thread = {};
    int value = 4;
    ASSERT_EQ(vthread_create(&thread, &attr, Double, &value), 0);
    EXPECT_EQ(vthread_destroy(&thread), 0);
    // Reading the result without a join is right only because destroy has waited for the thread.
    EXPECT_EQ(value, 8);
    delete[] static_cast<char*>(attr.stackAddr);
}

TEST(VthreadTest, DestroyingAHandleNeverCreatedAnswersOne)
{
    vthread thread = {};
    EXPECT_EQ(vthread_destroy(&thread), 1);
}

TEST(VthreadTest, MutexIsRecursiveAndExcludesOtherThreads)
{
    vthread_mutex_attr mattr = {};
    vthread_mutex mutex = {};
    vthread_mutexattr_init(&mattr);
    vthread_mutex_init(&mutex, &mattr);
    vthread_mutex_lock(&mutex);
    vthread_mutex_lock(&mutex); // the owner may lock again

    struct Shared
    {
        vthread_mutex* mutex;
        std::atomic<bool> entered{false};
    } shared{&mutex};
    vthread_attr attr = WorkerAttr("contender");
    vthread thread = {};
    vthread_create(
        &thread, &attr,
        [](void* arg) -> void* {
            Shared* s = static_cast<Shared*>(arg);
            vthread_mutex_lock(s->mutex);
            s->entered = true;
            vthread_mutex_unlock(s->mutex);
            return nullptr;
        },
        &shared);
    // Undoes one of two locks, so the mutex is still ours.
    vthread_mutex_unlock(&mutex);
    // Gives the contender plenty of chances to get in if the mutex were free.
    for (int i = 0; i < 1000; ++i)
        vthread_yield();
    EXPECT_FALSE(shared.entered) << "still held once";
    // Has to come before the join: the contender waits for this mutex, and joining it first would
    // never return.
    vthread_mutex_unlock(&mutex);
    vthread_join(&thread, nullptr);
    EXPECT_TRUE(shared.entered);
    vthread_destroy(&thread);
    vthread_mutex_destroy(&mutex);
    delete[] static_cast<char*>(attr.stackAddr);
}
