// AES throughput of the in-house cipher next to OpenSSL's EVP AES-128-ECB on the same buffer. The
// in-house cipher runs on EVP itself, so both use the processor's AES instructions where they exist;
// OpenSSL's low-level table AES would be a slower baseline than the one the cipher stands on. Prints the
// throughput of each and the goal: the in-house cipher takes at most twice EVP's time.
#include "GoalLine.h"
#include "qrAES.h"
#include "qrAESFacade.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <openssl/evp.h>
#include <vector>

namespace
{

// A multiple of 16, so the buffer splits into 65,536 whole AES blocks and neither side needs
// padding.
constexpr int BufferSize = 1 << 20;
constexpr unsigned char Key[16]
    = {0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6, 0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f, 0x3c};

// The product stays within int (at most 1,048,575 * 31) and the cast keeps its low byte: i = 9
// gives 279, stored as 23. The pattern repeats every 256 bytes.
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

// Works in place, so each further call encrypts the output of the one before. The cipher counts in
// blocks of 16 bytes, not in bytes.
void InHouseEncrypt(const TAESCipher& cipher, std::vector<unsigned char>& buffer)
{
    cipher.EncryptBlocks(buffer.data(), BufferSize / 16);
}

void InHouseDecrypt(const TAESCipher& cipher, std::vector<unsigned char>& buffer)
{
    cipher.DecryptBlocks(buffer.data(), BufferSize / 16);
}

using TEvpContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The key is set up once here, so callers that make the context before their timed loop measure
// only the block work. ECB chains nothing from block to block, which lets one context serve any
// number of updates and needs no IV.
TEvpContext MakeEvpContext(bool encrypt)
{
    TEvpContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, Key, nullptr, encrypt ? 1 : 0);
    // Has to follow the init. With padding on, a decrypting update would hold back its last block
    // for a final call; with it off, each update writes the full buffer.
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    return context;
}

// Input and output may be the same pointer for EVP, which matches the in-place work of the
// in-house side. Whole blocks without padding leave nothing for a final call to flush.
void OpenSslEvp(EVP_CIPHER_CTX* context, std::vector<unsigned char>& buffer)
{
    int written = 0;
    EVP_CipherUpdate(context, buffer.data(), &written, buffer.data(), BufferSize);
}

template <typename Work> void RunThroughput(benchmark::State& state, Work work)
{
    std::vector<unsigned char> buffer = MakeBuffer();
    for (auto _ : state) {
        work(buffer);
        // Together with the clobber below, this makes the compiler treat the buffer as read, so
        // the work on it cannot be dropped.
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
    // QBuffer takes setData only while closed, so the data goes in before the opening.
    source.open(QIODevice::ReadOnly);
    QBuffer dest;
    dest.open(QIODevice::ReadWrite);
    for (auto _ : state) {
        // Puts the write position back at the front, so that output overwrites the last
        // iteration's instead of growing the buffer.
        dest.seek(0);
        AESEncryptStream(source, dest, QStringLiteral("benchmark key"), TAESKeyType::Key128, true);
    }
    state.SetBytesProcessed(state.iterations() * BufferSize);
}

void BM_OpenSslEvpEncrypt(benchmark::State& state)
{
    const TEvpContext context = MakeEvpContext(true);
    RunThroughput(state, [&](auto& buffer) { OpenSslEvp(context.get(), buffer); });
}

void BM_OpenSslEvpDecrypt(benchmark::State& state)
{
    const TEvpContext context = MakeEvpContext(false);
    RunThroughput(state, [&](auto& buffer) { OpenSslEvp(context.get(), buffer); });
}

BENCHMARK(BM_InHouseEncrypt);
BENCHMARK(BM_InHouseDecrypt);
BENCHMARK(BM_InHouseEncryptStream);
BENCHMARK(BM_OpenSslEvpEncrypt);
BENCHMARK(BM_OpenSslEvpDecrypt);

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
        // Each run covers 16 passes of 1 MiB, so one taking 0.004 s counts as 4000. Keeping the
        // fastest of the runs drops those slowed by other load.
        best = std::max(best, Passes * double(BufferSize) / (1 << 20) / seconds.count());
    }
    return best;
}

// Throughput is the inverse of time, so EVP's figure goes on top: EVP at 6000 and in-house at 4000
// give a time ratio of 1.5, within the goal of 2.
void PrintRatios()
{
    const TAESCipher cipher(KeyBytes());
    const TEvpContext encryptContext = MakeEvpContext(true);
    const TEvpContext decryptContext = MakeEvpContext(false);

    const double ownEncrypt = MegabytesPerSecond([&](auto& b) { InHouseEncrypt(cipher, b); });
    const double ownDecrypt = MegabytesPerSecond([&](auto& b) { InHouseDecrypt(cipher, b); });
    const double evpEncrypt = MegabytesPerSecond([&](auto& b) { OpenSslEvp(encryptContext.get(), b); });
    const double evpDecrypt = MegabytesPerSecond([&](auto& b) { OpenSslEvp(decryptContext.get(), b); });

    std::printf("AES-128-ECB, 1 MiB buffer (MB/s)\n");
    std::printf("  encrypt: in-house %.0f, OpenSSL EVP %.0f\n", ownEncrypt, evpEncrypt);
    std::printf("  decrypt: in-house %.0f, OpenSSL EVP %.0f\n", ownDecrypt, evpDecrypt);
    // Time over the same buffer: at least half the throughput is at most twice the time.
    PrintGoal("AES-128-ECB encryption time, in-house against OpenSSL EVP", evpEncrypt / ownEncrypt, 2);
    PrintGoal("AES-128-ECB decryption time, in-house against OpenSSL EVP", evpDecrypt / ownDecrypt, 2);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Takes its own timings instead of reading the benchmarks' results, so the ratios do not
    // depend on which benchmarks a filter flag selected.
    PrintRatios();
    return 0;
}
