// A kernel handle owned by its wrapper. Null and INVALID_HANDLE_VALUE both
// count as empty.
#pragma once
#include <windows.h>

class CAutoHandle {
public:
    CAutoHandle() = default;
    explicit CAutoHandle(HANDLE h) : m_h(h) {}
    ~CAutoHandle() { Close(); }
    CAutoHandle(const CAutoHandle&) = delete;
    CAutoHandle& operator=(const CAutoHandle&) = delete;
    // Moving leaves the source empty, so only one wrapper ever closes the handle.
    CAutoHandle(CAutoHandle&& other) noexcept : m_h(other.Detach()) {}
    CAutoHandle& operator=(CAutoHandle&& other) noexcept
    {
        // Self-move is skipped because Attach closes the current handle first, which would close
        // the very handle being taken back.
        if (this != &other) Attach(other.Detach());
        return *this;
    }

    bool IsValid() const { return m_h != nullptr && m_h != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return m_h; }
    operator HANDLE() const { return m_h; }
    // Attach closes any handle already held before taking the new one. Hand ownership over with
    // Detach so that the handle is not closed.
    void Attach(HANDLE h) { Close(); m_h = h; }
    HANDLE Detach() { HANDLE h = m_h; m_h = nullptr; return h; }
    void Close()
    {
        if (IsValid()) ::CloseHandle(m_h);
        m_h = nullptr;
    }

private:
    HANDLE m_h = nullptr;
};

// The search handle of FindFirstFile, closed with FindClose.
class CFindHandle {
public:
    explicit CFindHandle(HANDLE h) : m_h(h) {}
    // A failed FindFirstFile gives INVALID_HANDLE_VALUE, which IsValid rejects, so FindClose runs
    // only on a real search.
    ~CFindHandle() { if (IsValid()) ::FindClose(m_h); }
    CFindHandle(const CFindHandle&) = delete;
    CFindHandle& operator=(const CFindHandle&) = delete;
    bool IsValid() const { return m_h != nullptr && m_h != INVALID_HANDLE_VALUE; }
    operator HANDLE() const { return m_h; }

private:
    HANDLE m_h;
};
