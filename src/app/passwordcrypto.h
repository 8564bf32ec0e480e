#pragma once

#include <QByteArray>
#include <QString>

// The few cryptographic steps the accounts need, all done by OpenSSL.

// PBKDF2-HMAC-SHA256 (RFC 8018) of the UTF-8 password; empty on failure.
QByteArray DerivePasswordKey(const QString &password, const QByteArray &salt, int iterations,
                             int keyLength = 32);

// Bytes from the operating system's random source; empty on failure.
QByteArray RandomBytes(int count);

// AES-256 key wrap (RFC 3394): the 32-byte key encrypted and sealed with the 32-byte
// key-encryption key; 8 bytes longer than the key. Empty on failure.
QByteArray WrapKey(const QByteArray &keyEncryptionKey, const QByteArray &key);
// The wrapped key back; empty when the key-encryption key is wrong or the bytes were
// changed (the wrap's integrity check fails).
QByteArray UnwrapKey(const QByteArray &keyEncryptionKey, const QByteArray &wrapped);

// Takes as long for a near miss as for a wide one.
bool SameBytes(const QByteArray &a, const QByteArray &b);
