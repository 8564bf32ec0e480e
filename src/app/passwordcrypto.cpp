#include "app/passwordcrypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {

constexpr int AesKeyBytes = 32;
constexpr int WrapOverhead = 8;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

QByteArray runKeyWrap(const QByteArray &keyEncryptionKey, const QByteArray &input, bool wrap)
{
    if (keyEncryptionKey.size() != AesKeyBytes || input.isEmpty())
        return {};
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx)
        return {};
    EVP_CIPHER_CTX_set_flags(ctx.get(), EVP_CIPHER_CTX_FLAG_WRAP_ALLOW);
    const auto *kek = reinterpret_cast<const unsigned char *>(keyEncryptionKey.constData());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_wrap(), nullptr, kek, nullptr, wrap ? 1 : 0) != 1)
        return {};
    QByteArray output(input.size() + WrapOverhead, Qt::Uninitialized);
    int written = 0;
    int last = 0;
    auto *out = reinterpret_cast<unsigned char *>(output.data());
    if (EVP_CipherUpdate(ctx.get(), out, &written, reinterpret_cast<const unsigned char *>(input.constData()),
                         int(input.size())) != 1
        || EVP_CipherFinal_ex(ctx.get(), out + written, &last) != 1) {
        OPENSSL_cleanse(output.data(), size_t(output.size()));
        return {};
    }
    output.truncate(written + last);
    return output;
}

} // namespace

QByteArray DerivePasswordKey(const QString &password, const QByteArray &salt, int iterations, int keyLength)
{
    if (iterations < 1 || keyLength < 1)
        return {};
    const QByteArray utf8 = password.toUtf8();
    QByteArray key(keyLength, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(utf8.constData(), int(utf8.size()),
                          reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()),
                          iterations, EVP_sha256(), keyLength, reinterpret_cast<unsigned char *>(key.data()))
        != 1)
        return {};
    return key;
}

QByteArray RandomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    if (count < 1 || RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), count) != 1)
        return {};
    return bytes;
}

QByteArray WrapKey(const QByteArray &keyEncryptionKey, const QByteArray &key)
{
    if (key.size() % 8 != 0 || key.size() < 16)
        return {};
    return runKeyWrap(keyEncryptionKey, key, true);
}

QByteArray UnwrapKey(const QByteArray &keyEncryptionKey, const QByteArray &wrapped)
{
    if (wrapped.size() % 8 != 0 || wrapped.size() < 24)
        return {};
    return runKeyWrap(keyEncryptionKey, wrapped, false);
}

bool SameBytes(const QByteArray &a, const QByteArray &b)
{
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}
