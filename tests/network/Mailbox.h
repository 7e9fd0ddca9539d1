// The line protocol between a test and the workstation agents: one request
// file and one reply file per workstation in its mailbox folder, each a
// sequence number, a word and lines of hex-coded texts, written whole (a
// temporary file renamed over the old one).
#pragma once
#include <string>
#include <vector>

struct MailboxMessage {
    unsigned nSequence = 0;
    std::string word;                 // request: the verb; reply: "ok" or "fail"
    std::vector<std::string> values;  // any bytes
};

bool WriteMessage(const std::string& path, const MailboxMessage& message);
// False while there is no whole message at the path.
bool ReadMessage(const std::string& path, MailboxMessage* pMessage);
