#pragma once

// The start-up step of the persistence units: TKoDataMapper becomes the default mapper, TKeyGenerator
// the key generator class and TKoDataSchema the validation schema class. Runs once, before the
// validation schema is first asked for and before any data file opens.
void RegisterPersistenceClasses();
