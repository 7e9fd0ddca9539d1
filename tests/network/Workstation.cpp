/*
 * Drives one workstation agent through its mailbox folder W:\ws<k>. Each request goes to the
 * request file under the next sequence number, and then the reply file is polled until a reply
 * carrying that same number appears. Call pairs Post with Collect. CallAll posts to every station
 * before collecting any reply, so the agents work at the same time. The verb helpers pack their
 * arguments as decimal text, and the wait handed to the agent is also the base of the local
 * timeout, which adds a fixed margin.
 */
#include "Workstation.h"

#include <cstdio>
#include <cstdlib>

#include "Mailbox.h"

namespace {

// How long an agent may take beyond the wait it was asked for.
const DWORD kReplyMarginMs = 15000;

std::string MailboxOf(int nIndex)
{
    return "W:\\ws" + std::to_string(nIndex);
}

}  // namespace

CWorkstation::CWorkstation(int nIndex) : m_nIndex(nIndex), m_strMailbox(MailboxOf(nIndex))
{
    // Sequence numbers go on from the last request of an earlier test.
    MailboxMessage last;
    // The agent skips a request whose number equals the last one it saw, so counting on from the
    // last request on file keeps the next one distinct: if the last was 7, the next Post sends 8.
    m_nSequence = ReadMessage(m_strMailbox + "\\request", &last) ? last.nSequence : 0;
}

int CWorkstation::Count()
{
    const char* pszCount = std::getenv("MIVORA_WORKSTATIONS");
    // Unset or unparsable text both give 0.
    return pszCount ? std::atoi(pszCount) : 0;
}

std::string CWorkstation::AddressOf(int nIndex)
{
    // Index 3 gives 127.0.0.13.
    return "127.0.0." + std::to_string(10 + nIndex);
}

unsigned CWorkstation::Post(const std::string& strVerb, const std::vector<std::string>& values)
{
    // The number is used up even when the write fails; 0 then signals the failure, and Collect
    // rejects 0 at once.
    unsigned nSequence = ++m_nSequence;
    return WriteMessage(m_strMailbox + "\\request", { nSequence, strVerb, values }) ? nSequence : 0;
}

bool CWorkstation::Collect(unsigned nSequence, DWORD dwTimeoutMs, std::vector<std::string>* pReply)
{
    if (nSequence == 0) return false;
    DWORD dwStart = ::GetTickCount();
    MailboxMessage reply;
    // A reply left from an earlier request carries another number and is ignored, so only this
    // request's reply ends the wait.
    while (!ReadMessage(m_strMailbox + "\\reply", &reply) || reply.nSequence != nSequence) {
        // The unsigned subtraction stays correct when GetTickCount wraps.
        if (::GetTickCount() - dwStart >= dwTimeoutMs + kReplyMarginMs) return false;
        ::Sleep(2);
    }
    // Values are handed back before the word is judged, so a failed call still returns what the
    // agent sent.
    if (pReply) *pReply = reply.values;
    if (reply.word == "ok") return true;
    // What the workstation saw instead goes to the test's output.
    std::fprintf(stderr, "workstation %d:", m_nIndex);
    for (const std::string& value : reply.values) std::fprintf(stderr, " [%s]", value.c_str());
    std::fprintf(stderr, "\n");
    return false;
}

bool CWorkstation::Call(const std::string& strVerb, const std::vector<std::string>& values, DWORD dwTimeoutMs,
                        std::vector<std::string>* pReply)
{
    return Collect(Post(strVerb, values), dwTimeoutMs, pReply);
}

bool CWorkstation::CallAll(std::vector<CWorkstation>& stations, const std::string& strVerb,
                           const std::vector<std::string>& values, DWORD dwTimeoutMs,
                           std::vector<std::vector<std::string>>* pReplies)
{
    std::vector<unsigned> sequences;
    for (CWorkstation& station : stations) sequences.push_back(station.Post(strVerb, values));
    bool bAll = true;
    if (pReplies) pReplies->assign(stations.size(), {});
    for (size_t i = 0; i < stations.size(); ++i)
        bAll = stations[i].Collect(sequences[i], dwTimeoutMs, pReplies ? &(*pReplies)[i] : nullptr) && bAll;
    return bAll;
}

bool CWorkstation::Setup(const std::string& strIdentity)
{
    return Call("setup", { strIdentity }, 0);
}

bool CWorkstation::Start(const std::string& strArgs, const std::vector<std::string>& environment)
{
    std::vector<std::string> values = { strArgs };
    values.insert(values.end(), environment.begin(), environment.end());
    return Call("start", values, 0);
}

bool CWorkstation::Run(const std::string& strExe, const std::string& strArgs)
{
    return Call("run", { strExe, strArgs }, 0);
}

bool CWorkstation::WaitForFrame(DWORD dwTimeoutMs)
{
    return Call("frame", { std::to_string(dwTimeoutMs) }, dwTimeoutMs);
}

bool CWorkstation::Settle(std::vector<std::string>* pBoxes, DWORD dwTimeoutMs)
{
    return Call("settle", { std::to_string(dwTimeoutMs) }, dwTimeoutMs, pBoxes);
}

bool CWorkstation::WaitForWindowClass(const std::string& strClass, DWORD dwTimeoutMs)
{
    return Call("window", { strClass, std::to_string(dwTimeoutMs) }, dwTimeoutMs);
}

SeenBox CWorkstation::WaitForBox(DWORD dwTimeoutMs)
{
    SeenBox box;
    std::vector<std::string> reply;
    // A failed call, or fewer than five values, leaves found false; the five come in the order the
    // agent's DescribeBox builds them.
    if (!Call("box", { std::to_string(dwTimeoutMs) }, dwTimeoutMs, &reply) || reply.size() < 5) return box;
    box.found = true;
    box.caption = reply[0];
    box.text = reply[1];
    box.hasIcon = reply[2] == "1";
    box.buttons = reply[3];
    box.defaultId = std::atoi(reply[4].c_str());
    return box;
}

bool CWorkstation::Answer(int nButtonId)
{
    return Call("answer", { std::to_string(nButtonId) }, 5000);
}

bool CWorkstation::PressKey(UINT vk)
{
    return Call("key", { std::to_string(vk) }, 0);
}

bool CWorkstation::WaitForExit(DWORD dwTimeoutMs)
{
    return Call("exit", { std::to_string(dwTimeoutMs) }, dwTimeoutMs);
}

void CWorkstation::Kill()
{
    Call("kill", {}, 5000);
}

void CWorkstation::EndAll()
{
    Call("endall", {}, 5000);
}

std::string CWorkstation::ReadIni(const std::string& strFile, const std::string& strSection,
                                  const std::string& strKey)
{
    std::vector<std::string> reply;
    // The sentinel separates a failed call from the agent's own "(none)" for an absent key.
    return Call("ini", { strFile, strSection, strKey }, 0, &reply) && !reply.empty() ? reply[0] : "(call failed)";
}
