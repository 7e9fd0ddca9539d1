; MivoraSetup.exe: installs Mivora in a practice, in two parts.
;   - the database drive, once per practice: the programs into <drive>\mivora,
;     the pictures into <drive>\mivora\bmp;
;   - each workstation: C:\kprofile, C:\tmp, C:\reports, the settings of
;     KemFrame.ini and kemconfig.ini, the desktop and Start-menu shortcuts,
;     the entry among the installed programs with its uninstaller.
; Running it again fills in the settings that are missing, keeps those the
; practice has, and updates the programs.
;
; Built by scripts/package.sh, which gives:
;   OUTFILE       the installer to write
;   DRIVE_FILES   a folder with the programs of <drive>\mivora and bmp\ below
;   VERSION_NSH   MIVORA_VERSION and MIVORA_PRODUCT_VERSION
;   MENU_WIDTH, MENU_HEIGHT   the size of bmp\menu.png
;
; Silent mode, for deployment scripts (see INSTALL.md):
;   MivoraSetup.exe /S /DRIVE=K: [/USERDIR=K:\kem\user1] [/ADDRESS=192.168.1.20]
;                   [/COMPONENTS=base,poste]
; Exit codes: 0 done; 1 cancelled or failed while writing; 3 drive missing,
; absent or not writable; 4 address not a dotted IPv4 address; 5 user
; directory not on the drive; 6 unknown component. A refused input is
; written as one line to MivoraSetup.log beside the installer, and nothing
; else is written.

Unicode true
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include Sections.nsh
!include nsDialogs.nsh
!include "${VERSION_NSH}"

!define PRODUCT "Mivora"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Mivora"
!define UNINSTALLER "uninstall.exe"
!define PROFILE_DIR "C:\kprofile"
!define TEMP_DIR "C:\tmp"
!define REPORTS_DIR "C:\reports"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
; Only the uninstaller lives here: the programs are on the database drive,
; shared by every workstation.
InstallDir "$PROGRAMFILES\Mivora"
RequestExecutionLevel admin
ShowInstDetails show
ShowUninstDetails show

Var Drive
Var UserDir
Var Address
Var Components
Var InputFault
Var InputCode

!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
Page custom PracticePageShow PracticePageLeave
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

VIProductVersion "${MIVORA_VERSION}"
VIAddVersionKey /LANG=${LANG_FRENCH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_FRENCH} "CompanyName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_FRENCH} "LegalCopyright" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_FRENCH} "FileDescription" "Installation de Mivora"
VIAddVersionKey /LANG=${LANG_FRENCH} "FileVersion" "${MIVORA_VERSION}"
VIAddVersionKey /LANG=${LANG_FRENCH} "ProductVersion" "${MIVORA_PRODUCT_VERSION}"

Section "Lecteur de la base de données" SecDatabase
  SetOutPath "$Drive\mivora"
  SetOverwrite on
  File "${DRIVE_FILES}/*.*"
  ; A picture the practice has replaced stays.
  SetOutPath "$Drive\mivora\bmp"
  SetOverwrite off
  File "${DRIVE_FILES}/bmp/*.png"
  SetOverwrite on
SectionEnd

Section "Poste de travail" SecWorkstation
  SetShellVarContext all
  CreateDirectory "${PROFILE_DIR}"
  CreateDirectory "${TEMP_DIR}"
  CreateDirectory "${REPORTS_DIR}"
  Call WriteWorkstationSettings
  Call CreateShortcuts
  Call RegisterUninstaller
SectionEnd

!include "SetupInput.nsh"
!include "WorkstationSettings.nsh"

LangString DESC_Database ${LANG_FRENCH} "Une seule fois par cabinet : Mivora et ses images sur le lecteur de la base de données."
LangString DESC_Workstation ${LANG_FRENCH} "Sur chaque poste : dossiers, réglages, raccourcis et désinstallation."
!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecDatabase} $(DESC_Database)
  !insertmacro MUI_DESCRIPTION_TEXT ${SecWorkstation} $(DESC_Workstation)
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function .onInit
  Call ReadSetupOptions
  ${If} ${Silent}
    Call CheckSetupInput
    ${If} $InputFault != ""
      Call RefuseSilently
    ${EndIf}
  ${EndIf}
FunctionEnd

Function .onInstSuccess
  ${If} ${Silent}
    StrCpy $0 "Installation terminée sur $Drive ($Components)."
    Call AppendToLog
  ${EndIf}
FunctionEnd

; Shortcuts start Mivora in its own folder: the shell takes the database
; drive from its working folder.
Function CreateShortcuts
  ; $OUTDIR is the shortcuts' "Start in"; set without creating anything.
  StrCpy $OUTDIR "$Drive\mivora"
  CreateShortCut "$DESKTOP\${PRODUCT}.lnk" "$Drive\mivora\Mivora.exe" "" "$Drive\mivora\Mivora.exe" 0
  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk" "$Drive\mivora\Mivora.exe" "" "$Drive\mivora\Mivora.exe" 0
FunctionEnd

Function RegisterUninstaller
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${MIVORA_VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$Drive\mivora\Mivora.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
FunctionEnd

; What the workstation part put on this computer, and nothing else: the
; programs and the practice's data on the database drive serve every
; workstation, and C:\kprofile, C:\tmp and C:\reports hold the settings and
; files of the suite's other programs too.
Section "Uninstall"
  SetShellVarContext all
  Delete "$DESKTOP\${PRODUCT}.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk"
  RMDir "$SMPROGRAMS\${PRODUCT}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
SectionEnd
