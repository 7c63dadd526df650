#pragma once

#include "import/Importer.h"

#include <QString>

// What the import wizard's last page says of a run: how many records went in and which were skipped,
// why, which had their end moved to their start, what happened to the values of those that went in,
// which date columns the file's own dates had read in another order of day and month than this
// computer's, and how many dates were read in this computer's order for want of a date in the file
// that tells.
QString ImportResultText(const TImportResult& result);
