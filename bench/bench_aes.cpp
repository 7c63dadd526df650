// AES throughput of the in-house cipher next to OpenSSL's AES-ECB on the same buffer.
// OpenSSL's low-level AES_encrypt is its portable table implementation (no AES instructions);
// the EVP cipher uses the processor's AES instructions where they exist.
#define OPENSSL_SUPPRESS_DEPRECATED

#include "qrAES.h"
#include "qrAESFacade.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <openssl/aes.h>
#include <openssl/evp.h>
#include <vector>

namespace
{

constexpr int BufferSize = 1 << 20;
constexpr unsigned char Key[16]
    = {0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6, 0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f, 0x3c};

std::vector<unsigned char> MakeBuffer()
{
    std::vector<unsigned char> buffer(BufferSize);
    for (int i = 0; i < BufferSize; ++i)
        buffer[i] = static_cast<unsigned char>(i * 31);
    return buffer;
}

QByteArray KeyBytes()
{
    return QByteArray(reinterpret_cast<const char*>(Key), sizeof Key);
}

void InHouseEncrypt(const TAESCipher& cipher, std::vector<unsigned char>& buffer)
{
    cipher.EncryptBlocks(buffer.data(), BufferSize / 16);
}

void InHouseDecrypt(const TAESCipher& cipher, std::vector<unsigned char>& buffer)
{
    cipher.DecryptBlocks(buffer.data(), BufferSize / 16);
}

void OpenSslTableEncrypt(const AES_KEY& key, std::vector<unsigned char>& buffer)
{
    for (int offset = 0; offset < BufferSize; offset += 16)
        AES_encrypt(buffer.data() + offset, buffer.data() + offset, &key);
}

void OpenSslTableDecrypt(const AES_KEY& key, std::vector<unsigned char>& buffer)
{
    for (int offset = 0; offset < BufferSize; offset += 16)
        AES_decrypt(buffer.data() + offset, buffer.data() + offset, &key);
}

using TEvpContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

TEvpContext MakeEvpContext()
{
    TEvpContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    EVP_EncryptInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, Key, nullptr);
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    return context;
}

void OpenSslEvpEncrypt(EVP_CIPHER_CTX* context, std::vector<unsigned char>& buffer)
{
    int written = 0;
    EVP_EncryptUpdate(context, buffer.data(), &written, buffer.data(), BufferSize);
}

template <typename Work> void RunThroughput(benchmark::State& state, Work work)
{
    std::vector<unsigned char> buffer = MakeBuffer();
    for (auto _ : state) {
        work(buffer);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * BufferSize);
}

void BM_InHouseEncrypt(benchmark::State& state)
{
    const TAESCipher cipher(KeyBytes());
    RunThroughput(state, [&](auto& buffer) { InHouseEncrypt(cipher, buffer); });
}

void BM_InHouseDecrypt(benchmark::State& state)
{
    const TAESCipher cipher(KeyBytes());
    RunThroughput(state, [&](auto& buffer) { InHouseDecrypt(cipher, buffer); });
}

void BM_InHouseEncryptStream(benchmark::State& state)
{
    const std::vector<unsigned char> plain = MakeBuffer();
    QBuffer source;
    source.setData(reinterpret_cast<const char*>(plain.data()), BufferSize);
    source.open(QIODevice::ReadOnly);
    QBuffer dest;
    dest.open(QIODevice::ReadWrite);
    for (auto _ : state) {
        dest.seek(0);
        AESEncryptStream(source, dest, QStringLiteral("benchmark key"), TAESKeyType::Key128, true);
    }
    state.SetBytesProcessed(state.iterations() * BufferSize);
}

void BM_OpenSslTableEncrypt(benchmark::State& state)
{
    AES_KEY key;
    AES_set_encrypt_key(Key, 128, &key);
    RunThroughput(state, [&](auto& buffer) { OpenSslTableEncrypt(key, buffer); });
}

void BM_OpenSslTableDecrypt(benchmark::State& state)
{
    AES_KEY key;
    AES_set_decrypt_key(Key, 128, &key);
    RunThroughput(state, [&](auto& buffer) { OpenSslTableDecrypt(key, buffer); });
}

void BM_OpenSslEvpEncrypt(benchmark::State& state)
{
    const TEvpContext context = MakeEvpContext();
    RunThroughput(state, [&](auto& buffer) { OpenSslEvpEncrypt(context.get(), buffer); });
}

BENCHMARK(BM_InHouseEncrypt);
BENCHMARK(BM_InHouseDecrypt);
BENCHMARK(BM_InHouseEncryptStream);
BENCHMARK(BM_OpenSslTableEncrypt);
BENCHMARK(BM_OpenSslTableDecrypt);
BENCHMARK(BM_OpenSslEvpEncrypt);

// Megabytes per second of one piece of work, best of a few timed runs over the buffer.
template <typename Work> double MegabytesPerSecond(Work work)
{
    std::vector<unsigned char> buffer = MakeBuffer();
    constexpr int Passes = 16;
    double best = 0;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        for (int pass = 0; pass < Passes; ++pass)
            work(buffer);
        benchmark::DoNotOptimize(buffer.data());
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        best = std::max(best, Passes * double(BufferSize) / (1 << 20) / seconds.count());
    }
    return best;
}

void PrintRatios()
{
    const TAESCipher cipher(KeyBytes());
    AES_KEY encryptKey;
    AES_KEY decryptKey;
    AES_set_encrypt_key(Key, 128, &encryptKey);
    AES_set_decrypt_key(Key, 128, &decryptKey);
    const TEvpContext context = MakeEvpContext();

    const double ownEncrypt = MegabytesPerSecond([&](auto& b) { InHouseEncrypt(cipher, b); });
    const double ownDecrypt = MegabytesPerSecond([&](auto& b) { InHouseDecrypt(cipher, b); });
    const double tableEncrypt = MegabytesPerSecond([&](auto& b) { OpenSslTableEncrypt(encryptKey, b); });
    const double tableDecrypt = MegabytesPerSecond([&](auto& b) { OpenSslTableDecrypt(decryptKey, b); });
    const double evpEncrypt = MegabytesPerSecond([&](auto& b) { OpenSslEvpEncrypt(context.get(), b); });

    std::printf("AES-128-ECB, 1 MiB buffer (MB/s)\n");
    std::printf("  encrypt: in-house %.0f, OpenSSL tables %.0f, ratio %.2f (target >= 0.50)\n", ownEncrypt,
        tableEncrypt, ownEncrypt / tableEncrypt);
    std::printf("  decrypt: in-house %.0f, OpenSSL tables %.0f, ratio %.2f (target >= 0.50)\n", ownDecrypt,
        tableDecrypt, ownDecrypt / tableDecrypt);
    std::printf("  encrypt: OpenSSL EVP with AES instructions %.0f, ratio %.2f (for reference)\n", evpEncrypt,
        ownEncrypt / evpEncrypt);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatios();
    return 0;
}
