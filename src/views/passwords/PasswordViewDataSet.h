#pragma once

#include "lists/InfoViewDataSet.h"

// The list data set of a record type with secrets: the rows are read without them (they never are in
// the table), so every row gets its secrets from the open file's password store once it is open. Rows
// that other windows save later arrive with their secrets from the saved record.
class TPasswordViewDataSet : public TInfoViewDataSet
{
public:
    using TInfoViewDataSet::TInfoViewDataSet;

protected:
    void AfterCreate() override;
};
