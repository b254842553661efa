// The developer's tool that signs the update information before it goes onto the update server. The secret key stays
// with the developer, outside the repository; the program holds only the public half.
//
//     zantovar-sign --new-key KEYFILE     makes a key pair, writes the secret half and prints the public half
//     zantovar-sign KEYFILE FILE          writes FILE.sig, the detached signature of FILE

#include "core/error.h"
#include "core/safe_file.h"

#include <sodium.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> readAll(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// The secret key is for its owner alone; a file written again loses what an earlier run left other accounts.
bool writeAll(const std::string& path, const unsigned char* bytes, std::size_t size, zan::Readers readers)
{
    try {
        zan::writeFile(QString::fromStdString(path), QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size)),
                       readers);
        return true;
    } catch (const zan::Error&) {
        return false;
    }
}

} // namespace

int main(int argc, char** argv)
{
    zan::keepFilesFromOtherAccounts();
    if (sodium_init() < 0) {
        std::cerr << "libsodium did not start\n";
        return 1;
    }
    if (argc == 3 && std::string(argv[1]) == "--new-key") {
        unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
        unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
        crypto_sign_keypair(publicKey, secretKey);
        if (!writeAll(argv[2], secretKey, sizeof secretKey, zan::Readers::Owner)) {
            std::cerr << "cannot write " << argv[2] << '\n';
            return 1;
        }
        for (const unsigned char byte : publicKey)
            std::printf("%02x", byte);
        std::printf("\n");
        return 0;
    }
    if (argc != 3) {
        std::cerr << "usage: zantovar-sign --new-key KEYFILE | zantovar-sign KEYFILE FILE\n";
        return 2;
    }
    const std::vector<unsigned char> secretKey = readAll(argv[1]);
    if (secretKey.size() != crypto_sign_SECRETKEYBYTES) {
        std::cerr << "not a secret key: " << argv[1] << '\n';
        return 1;
    }
    // A file that is missing or cannot be read has no signature: one of nothing would pass for the real one.
    QByteArray content;
    try {
        content = zan::readFile(QString::fromLocal8Bit(argv[2]));
    } catch (const zan::Error& error) {
        std::cerr << "cannot read " << argv[2] << ": " << error.message().toStdString() << '\n';
        return 1;
    }
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(content.constData()),
                         std::size_t(content.size()), secretKey.data());
    if (!writeAll(std::string(argv[2]) + ".sig", signature, sizeof signature, zan::Readers::ByUmask)) {
        std::cerr << "cannot write the signature of " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
