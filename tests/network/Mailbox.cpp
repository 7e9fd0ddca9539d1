/*
 * Implements the mailbox line protocol. WriteMessage turns a message into a decimal sequence
 * number, the word, one lowercase hex line per value and a closing "end" line. It writes that text
 * to "<path>.new" and renames it over the path. ReadMessage reads with full sharing and accepts
 * only text that reaches "end", so an absent or incomplete file reads as no message. Hex coding
 * keeps values that hold newlines or any other byte from breaking the line format.
 */
#include "Mailbox.h"

#include <windows.h>

#include <cstdio>
#include <sstream>

#include "ScratchDir.h"
#include "framework/AfxHandle.h"

namespace {

// Two digits per byte, high nibble first: byte 0x0A gives "0a", and an empty value gives an empty
// line.
std::string Hex(const std::string& bytes)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char ch : bytes) {
        hex += kDigits[ch >> 4];
        hex += kDigits[ch & 15];
    }
    return hex;
}

std::string Unhex(const std::string& hex)
{
    std::string bytes;
    // Reads pairs of digits; an empty line decodes back to an empty value, and a lone trailing
    // digit is dropped.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// Read while the other side may rename a new message over it.
std::string ReadShared(const std::string& path)
{
    // The share flags let the writer's MoveFileEx replace the file while it is open here; a
    // missing file leaves the handle invalid and the result empty.
    CAutoHandle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    std::string bytes;
    char buffer[4096];
    DWORD nRead = 0;
    while (file.IsValid() && ::ReadFile(file, buffer, sizeof buffer, &nRead, nullptr) && nRead > 0)
        bytes.append(buffer, nRead);
    return bytes;
}

}  // namespace

bool WriteMessage(const std::string& path, const MailboxMessage& message)
{
    std::string text = std::to_string(message.nSequence) + "\n" + message.word + "\n";
    for (const std::string& value : message.values) text += Hex(value) + "\n";
    text += "end\n";
    std::string temporary = path + ".new";
    if (!WriteWholeFile(temporary, text)) return false;
    // A reader of the old message may hold it for a moment.
    for (int nTry = 0; nTry < 1000; ++nTry) {
        if (::MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
        ::Sleep(2);
    }
    return false;
}

bool ReadMessage(const std::string& path, MailboxMessage* pMessage)
{
    std::istringstream in(ReadShared(path));
    std::string sequence, line;
    MailboxMessage message;
    // The sequence stays text until "end" is seen, so a message without its end line leaves
    // *pMessage untouched.
    if (!std::getline(in, sequence) || !std::getline(in, message.word)) return false;
    while (std::getline(in, line)) {
        if (line == "end") {
            message.nSequence = static_cast<unsigned>(std::strtoul(sequence.c_str(), nullptr, 10));
            *pMessage = message;
            return true;
        }
        message.values.push_back(Unhex(line));
    }
    return false;
}
