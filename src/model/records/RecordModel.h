#pragma once

#include "KoDefaultRows.h"

#include <QList>

// The record types a new data file numbers, in their order, with their plural captions in the
// current language.
QList<TKoDefaultInfoType> DefaultInfoTypes();

// The start-up step of the record model: the mappers of groups, categories, labels, information
// types and view settings join the mapper registry, the information-type manager joins the
// data-file listeners, and the record types and label names become sources of a new file's rows. Runs once,
// after the persistence classes are registered and before a data file opens.
void RegisterRecordModelClasses();
