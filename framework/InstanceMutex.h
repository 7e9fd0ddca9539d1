// The named mutex that keeps a program to one copy: created owned at start,
// its ownership given up once when the program's window goes, its handle
// closed with the object.
#pragma once
#include <windows.h>

#include "AfxHandle.h"

class CInstanceMutex {
public:
    explicit CInstanceMutex(const char* pszName)
        : m_mutex(::CreateMutexA(nullptr, TRUE, pszName)), m_dwCreateError(::GetLastError())
    {
        m_bOwned = m_mutex.IsValid() && m_dwCreateError != ERROR_ALREADY_EXISTS;
    }
    CInstanceMutex(const CInstanceMutex&) = delete;
    CInstanceMutex& operator=(const CInstanceMutex&) = delete;

    // False when the system could not make the mutex at all (the name taken
    // by another kind of object, no resources): nothing then guards the copy.
    bool IsCreated() const { return m_mutex.IsValid(); }
    // True when another copy made it first.
    bool IsHeldElsewhere() const { return m_mutex.IsValid() && m_dwCreateError == ERROR_ALREADY_EXISTS; }
    // Lets the next copy start; only the first call does anything.
    void ReleaseOwnership()
    {
        if (!m_bOwned) return;
        ::ReleaseMutex(m_mutex);
        m_bOwned = false;
    }

private:
    CAutoHandle m_mutex;
    DWORD m_dwCreateError;
    bool m_bOwned = false;
};
