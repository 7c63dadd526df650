#pragma once

// The start-up step of the persistence units: TKoDataMapper becomes the default mapper, TKeyGenerator
// the key generator class, TKoDataSchema the validation schema class and TKo2AccessDBFile the data-file
// class, whose extension the demo file takes. The file options start listening for data files, and the
// attachments list takes its options from them. Runs once, before any data file opens.
void RegisterPersistenceClasses();
