#pragma once

// The start-up step of the record model: the mappers of groups, categories, labels, information
// types and view settings join the mapper registry, and the information-type manager joins the
// data-file listeners. Runs once, after the persistence classes are registered and before a data
// file opens.
void RegisterRecordModelClasses();
