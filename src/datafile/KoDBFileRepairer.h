#pragma once

class QFile;

// Mends a data file whose decryption was interrupted after the SQLite header text was written back
// but while the head block was still encrypted.
class TKoDBFileRepairer
{
public:
    // For a file that is detected as plain: when bytes 4 to 15 are the SQLite header text but the
    // head block is neither plain nor any intact SQLite header, the head is decrypted in place when
    // the empty password opens it; otherwise the second-form marker is written back, so that the
    // file is detected as encrypted and its password asked for. Any other file is left alone.
    // Raises the stream errors when a write fails.
    static void Repair(QFile& stream);
};
