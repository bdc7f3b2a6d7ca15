#pragma once

#include <cstdint>

// A thin thread and mutex layer. Callers hold handles; the objects behind them live on the main heap.

struct vthread
{
    void* handle;
};

struct vthread_attr
{
    void* attr;
    char name[256];
    int32_t hardwareThreadNum;
    int priority; // 0 highest to 31 lowest
    void* stackAddr;
    unsigned int stackSize;
};

struct vthread_mutex
{
    void* handle;
};

struct vthread_mutex_attr
{
    void* attr;
    char name[256];
};

typedef void* (*vthread_func)(void*);

int vthread_attr_init(vthread_attr* attr);
int vthread_create(vthread* thread, vthread_attr* attr, vthread_func func, void* arg);
int vthread_join(vthread* thread, void** result);
int vthread_destroy(vthread* thread);
int vthread_yield();
// Whether the thread has run to its end (a thread never created counts as ended).
bool vthread_is_terminated(const vthread* thread);
// Moves a running thread to another priority (0 highest to 31 lowest). The host only ever lowers a thread below the
// ordinary share, so priorities above 16 count and higher ones leave it as it is.
int vthread_set_priority(vthread* thread, int priority);

int vthread_mutexattr_init(vthread_mutex_attr* attr);
int vthread_mutexattr_destroy(vthread_mutex_attr* attr);
int vthread_mutex_init(vthread_mutex* mutex, vthread_mutex_attr* attr);
int vthread_mutex_destroy(vthread_mutex* mutex);
int vthread_mutex_lock(vthread_mutex* mutex);
int vthread_mutex_unlock(vthread_mutex* mutex);

// Holds a mutex for the life of a scope.
class VMutexLock
{
public:
    explicit VMutexLock(vthread_mutex* mutex) : m_mutex(mutex) { vthread_mutex_lock(m_mutex); }
    ~VMutexLock() { vthread_mutex_unlock(m_mutex); }
    VMutexLock(const VMutexLock&) = delete;
    VMutexLock& operator=(const VMutexLock&) = delete;

private:
    vthread_mutex* m_mutex;
};
