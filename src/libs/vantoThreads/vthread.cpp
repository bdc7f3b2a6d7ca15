#include "libs/vantoThreads/vthread.h"

#include "base/vantoAssert.h"
#include "host/clock/Clock.h"
#include "host/os/Os.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace
{
// Our code and the libraries under it (decoders, Lua, the sanitizers) want more than the console's 64 KiB stacks,
// so the system stack is never smaller than this; the attribute's own block is still made as callers expect.
constexpr size_t kMinimumSystemStack = 1024 * 1024;

// Linux nice values run 0 (ordinary) to 19 (least); the console's priorities 16 (ordinary) to 31 spread over them.
int NiceFor(int priority) { return priority <= 16 ? 0 : (std::min(priority, 31) - 16) * 19 / 15; }

struct ThreadObject
{
    pthread_t thread;
    vthread_func func;
    void* arg;
    int priority = 16;
    std::atomic<bool> terminated{false};
    std::atomic<pid_t> tid{0};
    bool joined = false;
    // Under the virtual clock a worker's work may hold the clock: it then runs between the frame loop's frames.
    std::shared_ptr<host::HeldWorkers::Worker> held;
};

bool LoadsHoldClock() { return host::ClockStarted() && host::Clock().LoadsHoldClock(); }

void* RunThread(void* param)
{
    ThreadObject* object = static_cast<ThreadObject*>(param);
    object->tid = static_cast<pid_t>(syscall(SYS_gettid));
    // The thread takes the priority it was asked for; raising one above ordinary would need privileges.
    setpriority(PRIO_PROCESS, static_cast<id_t>(object->tid.load()), NiceFor(object->priority));
    if (object->held)
        host::Clock().Held().Begin(object->held);
    void* result = object->func(object->arg);
    if (object->held)
        host::Clock().Held().End();
    object->terminated = true;
    return result;
}

// Someone waits for the thread: held work starts now, and the frame loop's own wait moves the clock on while the
// worker waits for it.
void WaitForHeldWork(ThreadObject* object)
{
    if (!object->held || !LoadsHoldClock())
        return;
    if (host::Clock().IsFrameLoopThread())
        host::Clock().WaitForHeldWorker(object->held);
    else
        host::Clock().Held().Release(object->held);
}

// The main thread keeps the window's events flowing while it waits for a worker.
int JoinPumpingEvents(ThreadObject* object, void** result)
{
    for (;;)
    {
        timespec deadline;
        clock_gettime(CLOCK_REALTIME, &deadline);
        deadline.tv_nsec += 10 * 1000 * 1000;
        if (deadline.tv_nsec >= 1000000000L)
        {
            deadline.tv_sec += 1;
            deadline.tv_nsec -= 1000000000L;
        }
        int rc = pthread_timedjoin_np(object->thread, result, &deadline);
        if (rc != ETIMEDOUT)
            return rc;
        host::Os().PumpEvents();
    }
}
}

int vthread_attr_init(vthread_attr* attr)
{
    char* stack = new char[attr->stackSize];
    std::memset(stack, 0, attr->stackSize);
    attr->stackAddr = stack;
    attr->attr = nullptr;
    return 0;
}

int vthread_create(vthread* thread, vthread_attr* attr, vthread_func func, void* arg)
{
    ThreadObject* object = new ThreadObject;
    object->func = func;
    object->arg = arg;
    object->priority = attr->priority;
    if (LoadsHoldClock())
        object->held = host::Clock().Held().Add();

    pthread_attr_t pattr;
    pthread_attr_init(&pattr);
    size_t stack = attr->stackSize < kMinimumSystemStack ? kMinimumSystemStack : attr->stackSize;
    pthread_attr_setstacksize(&pattr, stack);
    int rc = pthread_create(&object->thread, &pattr, RunThread, object);
    pthread_attr_destroy(&pattr);
    if (rc != 0)
    {
        if (object->held)
            host::Clock().Held().Release(object->held);
        delete object;
        return 1;
    }
    // The system keeps 15 characters of a thread's name.
    char shortName[16];
    std::snprintf(shortName, sizeof(shortName), "%.15s", attr->name);
    pthread_setname_np(object->thread, shortName);
    thread->handle = object;
    return 0;
}

int vthread_join(vthread* thread, void** result)
{
    ThreadObject* object = static_cast<ThreadObject*>(thread->handle);
    if (!object || object->joined)
        return 1;
    WaitForHeldWork(object);
    bool pump = host::OsStarted() && host::Os().IsMainThread();
    int rc = pump ? JoinPumpingEvents(object, result) : pthread_join(object->thread, result);
    if (rc == 0)
        object->joined = true;
    return rc;
}

int vthread_destroy(vthread* thread)
{
    ThreadObject* object = static_cast<ThreadObject*>(thread->handle);
    if (!object)
        return 1;
    WaitForHeldWork(object);
    while (!object->terminated)
        sched_yield();
    if (!object->joined)
        pthread_join(object->thread, nullptr);
    delete object;
    thread->handle = nullptr;
    return 0;
}

bool vthread_is_terminated(const vthread* thread)
{
    ThreadObject* object = static_cast<ThreadObject*>(thread->handle);
    // Asked whether it has ended, held work gets its turn first.
    if (object && object->held && !object->terminated && LoadsHoldClock())
        host::Clock().Held().Release(object->held);
    return !object || object->terminated;
}

int vthread_set_priority(vthread* thread, int priority)
{
    const ThreadObject* object = static_cast<const ThreadObject*>(thread->handle);
    if (!object || object->terminated || object->tid == 0)
        return 1;
    return setpriority(PRIO_PROCESS, static_cast<id_t>(object->tid.load()), NiceFor(priority)) == 0 ? 0 : 1;
}

int vthread_yield()
{
    // The frame loop yields while it waits for workers: held work runs now.
    if (LoadsHoldClock() && host::Clock().IsFrameLoopThread())
        host::Clock().YieldToHeldWork();
    sched_yield();
    return 0;
}

int vthread_mutexattr_init(vthread_mutex_attr*) { return 0; }
int vthread_mutexattr_destroy(vthread_mutex_attr*) { return 0; }

int vthread_mutex_init(vthread_mutex* mutex, vthread_mutex_attr*)
{
    pthread_mutex_t* m = new pthread_mutex_t;
    pthread_mutexattr_t mattr;
    pthread_mutexattr_init(&mattr);
    pthread_mutexattr_settype(&mattr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(m, &mattr);
    pthread_mutexattr_destroy(&mattr);
    mutex->handle = m;
    return 0;
}

int vthread_mutex_destroy(vthread_mutex* mutex)
{
    pthread_mutex_t* m = static_cast<pthread_mutex_t*>(mutex->handle);
    if (m)
    {
        pthread_mutex_destroy(m);
        delete m;
    }
    mutex->handle = nullptr;
    return 0;
}

int vthread_mutex_lock(vthread_mutex* mutex)
{
    VANTO_ASSERT_MSG(mutex->handle != nullptr, "mutex");
    pthread_mutex_lock(static_cast<pthread_mutex_t*>(mutex->handle));
    return 0;
}

int vthread_mutex_unlock(vthread_mutex* mutex)
{
    VANTO_ASSERT_MSG(mutex->handle != nullptr, "mutex");
    pthread_mutex_unlock(static_cast<pthread_mutex_t*>(mutex->handle));
    return 0;
}
