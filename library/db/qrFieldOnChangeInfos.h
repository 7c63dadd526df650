#pragma once

#include "qrTypes.h"

#include <QVarLengthArray>

#include <utility>

class TField;

// A handler without arguments, called when a subscribed field changes.
using TFieldChangeHandler = TMethod<>;

// One subscription: a field and its handler.
struct TFieldOnChangeInfo {
    TField* Field;
    TFieldChangeHandler Handler;
};

// The field subscriptions of a domain object in the order they were made, and the handler pairs:
// while one handler of a pair runs, the other is suspended, so that two handlers that update each
// other's fields do not call each other back.
class TFieldOnChangeInfos
{
public:
    void AddHandler(TField& field, const TFieldChangeHandler& handler);
    // Removes the first subscription of the field with an equal handler; false when there is none.
    bool RemoveHandler(const TField& field, const TFieldChangeHandler& handler);
    void PairHandlers(const TFieldChangeHandler& a, const TFieldChangeHandler& b);
    // Takes the change callback off every subscribed field.
    void ReleaseFields();

    // Calls, in order, each handler subscribed to the field that is not suspended, with its
    // partners suspended meanwhile (lifted again also when the handler raises).
    void Dispatch(const TField& field);

private:
    // Few handlers share a field or a partner: dispatching, which runs on every field write, needs no
    // allocation.
    using THandlers = QVarLengthArray<TFieldChangeHandler, 8>;

    // The partners of a handler, suspended while it lives. Suspensions nest, so the partners it
    // listed are the last ones listed when it ends.
    class TSuspension
    {
    public:
        TSuspension(TFieldOnChangeInfos& infos, const TFieldChangeHandler& handler);
        ~TSuspension();
        TSuspension(const TSuspension&) = delete;
        TSuspension& operator=(const TSuspension&) = delete;

    private:
        THandlers& suspended_;
        qsizetype listed_;
    };

    bool IsSuspended(const TFieldChangeHandler& handler) const;

    // A record subscribes and pairs its handlers each time it is made: no allocation for the usual
    // few.
    QVarLengthArray<TFieldOnChangeInfo, 16> subscriptions_;
    QVarLengthArray<std::pair<TFieldChangeHandler, TFieldChangeHandler>, 4> pairs_;
    // A handler suspended n times is listed n times.
    THandlers suspended_;
};
