#pragma once

#include "PasswordDataSetConverter.h"

class TKoSerializedPasswords;

// Shows the secrets of the password store in a list's data set.
class TKoPasswordDataSetConverter : public TPasswordDataSetConverter
{
public:
    // Sets passwordField of each row to the store's secret for the row's C_ID (empty when it has
    // none), with the field's OnChange suspended. A data set in edit or insert state gets its current
    // row only; any other is walked from the first row to the last with its controls disabled and its
    // events suspended, each row edited and posted, and returns to its current row when that row is
    // still there. The values stay in the data set: one that writes its rows back to the open file
    // would put the secrets into the table, and is an assertion failure. Raises EDatabaseError when
    // the data set has no C_ID column.
    static void Convert(TDataSet& dataSet, TField& passwordField, const TKoSerializedPasswords& passwords);
};
