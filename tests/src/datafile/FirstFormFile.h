#pragma once

#include <QString>

namespace morvallin::test
{

// How earlier versions protected a closed data file: the first form of the encryption.
struct TFirstFormKeys {
    int RecordSize = 92; // bytes of the trailer's record
    quint8 TrailerKey = 0x3D;
    quint8 BodyKey = 0x91; // 0: the body stays plain
    quint8 BodyMode = 0;
};

// Encrypts the closed file in place as earlier versions did, by the inverse of each step of its
// decryption: body scrambled, head encrypted, marker written and the trailer appended.
void EncryptInFirstForm(const QString& fileName, const QString& password, const TFirstFormKeys& keys);

} // namespace morvallin::test
