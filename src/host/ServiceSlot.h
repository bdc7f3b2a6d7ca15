#pragma once

#include "base/vantoAssert.h"

#include <memory>

namespace host
{
// Holds the one started instance of a host service. The program starts its services in main; tests start the test
// forms in code.
template <class Service>
class ServiceSlot
{
public:
    Service& Get() const
    {
        if (!m_service)
            vantoPanic("host service used before it was started");
        return *m_service;
    }
    void Start(std::unique_ptr<Service> service) { m_service = std::move(service); }
    void Stop() { m_service.reset(); }
    bool Started() const { return m_service != nullptr; }

private:
    std::unique_ptr<Service> m_service;
};
}
