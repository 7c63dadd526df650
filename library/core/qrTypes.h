#pragma once

#include "DateTime.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <array>
#include <cstring>
#include <typeinfo>

class QObject;

// A method pointer: a member function bound to its object. Two method pointers are the same method when
// both the object and the member function are the same, which lets listener lists find and remove them.
template <typename... Args> class TMethod
{
public:
    TMethod() = default;

    template <class T>
    TMethod(T* object, void (T::*member)(Args...))
        : object_(object)
        , invoke_(&Invoke<T>)
        , type_(&typeid(T))
    {
        static_assert(sizeof(member) <= sizeof(Code));
        std::memcpy(code_.data(), &member, sizeof(member));
    }

    // Whether a method is set (its code is not nil).
    explicit operator bool() const { return invoke_ != nullptr; }

    void operator()(Args... args) const { invoke_(object_, code_, args...); }

    bool operator==(const TMethod& other) const
    {
        return object_ == other.object_
            && (type_ == other.type_ || (type_ && other.type_ && *type_ == *other.type_))
            && std::memcmp(code_.data(), other.code_.data(), sizeof(Code)) == 0;
    }

private:
    using Code = std::array<unsigned char, 2 * sizeof(void*)>;

    template <class T> static void Invoke(void* object, const Code& code, Args... args)
    {
        void (T::*member)(Args...) = nullptr;
        std::memcpy(&member, code.data(), sizeof(member));
        (static_cast<T*>(object)->*member)(args...);
    }

    void* object_ = nullptr;
    void (*invoke_)(void*, const Code&, Args...) = nullptr;
    const std::type_info* type_ = nullptr;
    Code code_ {};
};

using TGUIDDynArray = QList<QUuid>;
using TDateTimeDynArray = QList<TDateTime>;

// A notification taking its sender.
using TNotifyEvent = TMethod<QObject*>;
using TNotifyEventDynArray = QList<TNotifyEvent>;

struct TFieldNameDisplayNamePair {
    QString FieldName;
    QString DisplayName;

    bool operator==(const TFieldNameDisplayNamePair&) const = default;
};
using TFieldNameDisplayNamePairDynArray = QList<TFieldNameDisplayNamePair>;

// The ordinals are stored in XML; never reorder.
enum TSortDirection { sdNone = 0, sdAscending = 1, sdDescending = 2 };
enum TGridViewType { gvtAuto = 0, gvtTable = 1, gvtCard = 2, gvtTree = 3 };
enum TCardLayoutDirection { cldHorizontal = 0, cldVertical = 1 };
