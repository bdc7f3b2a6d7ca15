#pragma once

// Base of the singletons that are built on first use and live until exit.
template <typename T>
class StaticSingleton
{
public:
    static T& Instance()
    {
        static T instance;
        return instance;
    }

protected:
    StaticSingleton() = default;
    ~StaticSingleton() = default;
};
