#pragma once

// Each layer reaches the program above it through one interface of its own (DesignHost,
// RenderHost, ...), which the program implements once and sets first thing at start-up. A
// layer asks HostOf<Interface>(); asking before the program has set its host is a fault of the
// start-up, not a state to fall back from: the program says which layer asked, and ends.
//
// An interface names its layer for that message: static constexpr const char* kLayer = "...".
#include <utility>

// Logs that the layer's host was asked for before it was set, then ends the program.
[[noreturn]] void HostNotSet(const char* layer);

template <class Interface> class HostSlot
{
public:
    static Interface& Get()
    {
        if (!s_host) [[unlikely]]
            HostNotSet(Interface::kLayer);
        return *s_host;
    }
    static bool IsSet() { return s_host != nullptr; }
    // The program sets its host once; tests put a fake in for a scope (ScopedHost).
    static Interface* Exchange(Interface* host) { return std::exchange(s_host, host); }

private:
    static inline Interface* s_host = nullptr;
};

template <class Interface> Interface& HostOf() { return HostSlot<Interface>::Get(); }

// A host put in for the guard's scope; the one before comes back at its end.
template <class Interface> class ScopedHost
{
public:
    explicit ScopedHost(Interface& host) : m_previous(HostSlot<Interface>::Exchange(&host)) {}
    ~ScopedHost() { HostSlot<Interface>::Exchange(m_previous); }
    ScopedHost(const ScopedHost&) = delete;
    ScopedHost& operator=(const ScopedHost&) = delete;

private:
    Interface* m_previous;
};
