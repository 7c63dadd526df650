#pragma once

#include "FieldDefs.h"
#include "RowView.h"

#include <QString>

#include <memory>
#include <vector>

class TRowStore;

// One condition tree of a client filter, parsed once from its text and bound to the columns.
//   filter    := and-group { OR and-group }
//   and-group := term { AND term }
//   term      := NOT term | "(" filter ")" | condition
//   condition := field op literal | field IS [NOT] NULL | field LIKE 'pattern'
//   op        := = | <> | < | > | <= | >=        (field = NULL and field <> NULL mean IS [NOT] NULL)
//   literal   := number (sign, decimals, exponent) | True | False | 'text' ('' for a quote)
//              | #yyyy-mm-dd# | #yyyy-mm-dd hh:nn[:ss]#
// A field is a name or a [bracketed name]. Keywords ignore case. True and False are -1 and 0, so
// Booleans compare as numbers; text compares by TTextCompare and LIKE by TLikePattern. A
// comparison with a Null value is false (NOT inverts it).
class TFilterExpression
{
public:
    class Node;

    // Deepest nesting of NOTs and parentheses a filter may have.
    static constexpr int MaxNesting = 200;

    // Raises EDatabaseError naming the text, the position and what is wrong, and for nesting deeper
    // than MaxNesting.
    TFilterExpression(const QString& text, const TFieldDefs& defs);
    ~TFilterExpression();
    TFilterExpression(const TFilterExpression&) = delete;
    TFilterExpression& operator=(const TFilterExpression&) = delete;

    bool Matches(const TRowStore& store, int slot) const;
    // Keeps those of the rows (slots, in order) that match.
    void Select(const TRowStore& store, std::vector<TRowView::Slot>& rows) const;

private:
    std::unique_ptr<Node> root_;
};
