/*
 * Finds a module's PNG resource by id and hands it to the decoder.
 */
#include "view/GdiPlusBitmapResource.h"

bool CGdiPlusBitmapResource::Load(UINT nId, LPCSTR /*pszType*/, HMODULE hModule)
{
    return m_picture.DecodeResource(hModule, ::FindResourceA(hModule, MAKEINTRESOURCEA(nId), "PNG"));
}
