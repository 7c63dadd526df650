#pragma once

// Base of long-lived objects that implement interfaces but are owned and freed by a known owner (domain
// objects, settings, managers, singletons). Nothing counts references: the owner frees the object, and
// interface pointers to it must not outlive it.
class TNoRefInterfacedObject
{
public:
    TNoRefInterfacedObject() = default;
    virtual ~TNoRefInterfacedObject() = default;
    TNoRefInterfacedObject(const TNoRefInterfacedObject&) = delete;
    TNoRefInterfacedObject& operator=(const TNoRefInterfacedObject&) = delete;

    // The object seen through an interface it implements; nullptr when it does not implement it.
    template <class Interface> Interface* GetInterface() { return dynamic_cast<Interface*>(this); }
};
