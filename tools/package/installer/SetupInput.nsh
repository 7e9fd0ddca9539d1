; The practice's answers: the database drive, the user directory and this
; workstation's address, from the command line or the practice page, checked
; before anything is written.

!define SETUP_LOG "MivoraSetup.log"
!define FAULT_DRIVE 3
!define FAULT_ADDRESS 4
!define FAULT_USERDIR 5
!define FAULT_COMPONENT 6

; /DRIVE=, /USERDIR=, /ADDRESS= and /COMPONENTS= (base, poste; both by
; default). A workstation installed before keeps offering its own settings.
Function ReadSetupOptions
  ${GetParameters} $R0
  ReadINIStr $UserDir "${PROFILE_DIR}\KemFrame.ini" "DIRECTORIES" "UserDir"
  StrCpy $Drive $UserDir 2
  ReadINIStr $Address "${PROFILE_DIR}\kemconfig.ini" "STATION" "Address"
  StrCpy $Components "base,poste"
  ClearErrors
  ${GetOptions} $R0 "/DRIVE=" $R1
  ${IfNot} ${Errors}
    StrCpy $Drive $R1
    ; Another drive than the one set before: its own user directory.
    StrCpy $UserDir ""
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/USERDIR=" $R1
  ${IfNot} ${Errors}
    StrCpy $UserDir $R1
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/ADDRESS=" $R1
  ${IfNot} ${Errors}
    StrCpy $Address $R1
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/COMPONENTS=" $R1
  ${IfNot} ${Errors}
    StrCpy $Components $R1
  ${EndIf}
  Call SelectComponents
FunctionEnd

; Selects the parts named in $Components; an unknown name is a fault.
Function SelectComponents
  !insertmacro UnselectSection ${SecDatabase}
  !insertmacro UnselectSection ${SecWorkstation}
  StrCpy $R2 "$Components,"
  ${Do}
    ${If} $R2 == ""
      ${Break}
    ${EndIf}
    StrCpy $R3 0
    ${Do}
      StrCpy $R4 $R2 1 $R3
      ${If} $R4 == ","
        ${Break}
      ${EndIf}
      IntOp $R3 $R3 + 1
    ${Loop}
    StrCpy $R4 $R2 $R3
    IntOp $R3 $R3 + 1
    StrCpy $R2 $R2 "" $R3
    ${If} $R4 == "base"
      !insertmacro SelectSection ${SecDatabase}
    ${ElseIf} $R4 == "poste"
      !insertmacro SelectSection ${SecWorkstation}
    ${ElseIf} $R4 != ""
      StrCpy $InputFault "Partie inconnue : « $R4 » (base ou poste)."
      StrCpy $InputCode ${FAULT_COMPONENT}
    ${EndIf}
  ${Loop}
FunctionEnd

; Sets $InputFault (a French sentence) and $InputCode for the first answer
; that cannot be used; both empty when every answer can. Fills in the user
; directory when none is given.
Function CheckSetupInput
  ${If} $InputFault != ""
    Return
  ${EndIf}
  ; "k:", "K:\" and "K:" all name drive K:.
  StrCpy $R0 $Drive 1
  StrCpy $R1 $Drive "" 1
  ${If} $R1 == ":\"
    StrCpy $R1 ":"
  ${EndIf}
  System::Call 'user32::CharUpperW(w R0 R0)'
  StrCpy $Drive "$R0$R1"
  System::Call 'kernel32::GetDriveTypeW(w "$Drive\") i .R2'
  ${If} $Drive == ""
    StrCpy $InputFault "Indiquez le lecteur de la base de données (par exemple K:)."
  ${ElseIf} $R1 != ":"
  ${OrIf} $R2 <= 1
    StrCpy $InputFault "Le lecteur « $Drive » n'existe pas sur ce poste."
  ${Else}
    Call CheckDriveWritable
  ${EndIf}
  ${If} $InputFault != ""
    StrCpy $InputCode ${FAULT_DRIVE}
    Return
  ${EndIf}

  ${If} $UserDir == ""
    StrCpy $UserDir "$Drive\kem\user1"
  ${EndIf}
  StrCpy $R0 $UserDir 3
  StrCpy $R1 $UserDir "" 3
  ${If} $R0 != "$Drive\"
  ${OrIf} $R1 == ""
    StrCpy $InputFault "Le dossier utilisateur « $UserDir » n'est pas sur le lecteur de la base de données $Drive."
    StrCpy $InputCode ${FAULT_USERDIR}
    Return
  ${EndIf}

  Push $Address
  Call IsDottedAddress
  Pop $R0
  ${If} $Address != ""
  ${AndIf} $R0 != 1
    StrCpy $InputFault "L'adresse « $Address » n'est pas une adresse IPv4 (quatre nombres de 0 à 255 séparés par des points, par exemple 192.168.1.20)."
    StrCpy $InputCode ${FAULT_ADDRESS}
  ${EndIf}
FunctionEnd

; A file made and removed at the drive's root: a share can be readable and
; still refuse writes.
Function CheckDriveWritable
  StrCpy $R3 "$Drive\~MivoraSetup.tmp"
  ClearErrors
  FileOpen $R4 $R3 w
  ${If} ${Errors}
    StrCpy $InputFault "Impossible d'écrire sur le lecteur $Drive : vérifiez le partage et ses droits."
  ${Else}
    FileClose $R4
    Delete $R3
  ${EndIf}
FunctionEnd

; Pushes 1 when the text on the stack is four numbers of 0 to 255 joined by
; dots, as the shell reads [STATION] Address, else 0.
Function IsDottedAddress
  Exch $R0
  Push $R1
  Push $R2
  Push $R3
  Push $R4
  Push $R5
  StrCpy $R1 0   ; position
  StrCpy $R2 0   ; parts done
  StrCpy $R3 0   ; digits of this part
  StrCpy $R4 0   ; its value
  ${Do}
    StrCpy $R5 $R0 1 $R1
    IntOp $R1 $R1 + 1
    ${If} $R5 == "."
    ${OrIf} $R5 == ""
      ${If} $R3 == 0
      ${OrIf} $R4 > 255
        StrCpy $R0 0
        ${Break}
      ${EndIf}
      IntOp $R2 $R2 + 1
      ${If} $R5 == ""
        ${If} $R2 == 4
          StrCpy $R0 1
        ${Else}
          StrCpy $R0 0
        ${EndIf}
        ${Break}
      ${EndIf}
      StrCpy $R3 0
      StrCpy $R4 0
    ${ElseIf} $R5 == "0"
    ${OrIf} $R5 == "1"
    ${OrIf} $R5 == "2"
    ${OrIf} $R5 == "3"
    ${OrIf} $R5 == "4"
    ${OrIf} $R5 == "5"
    ${OrIf} $R5 == "6"
    ${OrIf} $R5 == "7"
    ${OrIf} $R5 == "8"
    ${OrIf} $R5 == "9"
      IntOp $R3 $R3 + 1
      IntOp $R4 $R4 * 10
      IntOp $R4 $R4 + $R5
      ${If} $R3 > 3
        StrCpy $R0 0
        ${Break}
      ${EndIf}
    ${Else}
      StrCpy $R0 0
      ${Break}
    ${EndIf}
  ${Loop}
  Pop $R5
  Pop $R4
  Pop $R3
  Pop $R2
  Pop $R1
  Exch $R0
FunctionEnd

; Appends $0 as one line, with the date and time, to the log beside the
; installer.
Function AppendToLog
  ${GetTime} "" "L" $R0 $R1 $R2 $R3 $R4 $R5 $R6
  ClearErrors
  FileOpen $R7 "$EXEDIR\${SETUP_LOG}" a
  ${IfNot} ${Errors}
    FileSeek $R7 0 END
    FileWrite $R7 "$R2-$R1-$R0 $R4:$R5:$R6 $0$\r$\n"
    FileClose $R7
  ${EndIf}
FunctionEnd

Function RefuseSilently
  StrCpy $0 "Erreur $InputCode : $InputFault Rien n'a été installé."
  Call AppendToLog
  SetErrorLevel $InputCode
  Quit
FunctionEnd

Var PracticePage
Var DriveField
Var UserDirField
Var AddressField

Function PracticePageShow
  !insertmacro MUI_HEADER_TEXT "Le cabinet" "Lecteur de la base de données et identité de ce poste."
  nsDialogs::Create 1018
  Pop $PracticePage
  ${NSD_CreateLabel} 0 0 100% 12u "Lecteur de la base de données, le même sur tous les postes (par exemple K:) :"
  Pop $0
  ${NSD_CreateText} 0 13u 40u 12u $Drive
  Pop $DriveField
  ${NSD_CreateLabel} 0 34u 100% 12u "Dossier utilisateur (vide : <lecteur>\kem\user1) :"
  Pop $0
  ${NSD_CreateText} 0 47u 100% 12u $UserDir
  Pop $UserDirField
  ${NSD_CreateLabel} 0 68u 100% 20u "Adresse IPv4 de ce poste, obligatoire sur un réseau en DHCP (par exemple 192.168.1.20) ; vide sur un réseau à adresses fixes :"
  Pop $0
  ${NSD_CreateText} 0 89u 60u 12u $Address
  Pop $AddressField
  nsDialogs::Show
FunctionEnd

Function PracticePageLeave
  ${NSD_GetText} $DriveField $Drive
  ${NSD_GetText} $UserDirField $UserDir
  ${NSD_GetText} $AddressField $Address
  StrCpy $InputFault ""
  Call CheckSetupInput
  ${If} $InputFault != ""
    MessageBox MB_OK|MB_ICONEXCLAMATION "$InputFault"
    Abort
  ${EndIf}
FunctionEnd
