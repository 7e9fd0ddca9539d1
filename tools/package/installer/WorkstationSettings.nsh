; The workstation's settings in C:\kprofile, as the shell and the frame read
; them. A key that is there keeps its value, even empty: it is the
; practice's; only missing keys are written.

!macro FillIniKey FILE SECTION KEY VALUE
  ClearErrors
  ReadINIStr $R0 "${FILE}" "${SECTION}" "${KEY}"
  ${If} ${Errors}
    WriteINIStr "${FILE}" "${SECTION}" "${KEY}" "${VALUE}"
  ${EndIf}
!macroend
!define FillIniKey "!insertmacro FillIniKey"

Function WriteWorkstationSettings
  StrCpy $R9 "${PROFILE_DIR}\KemFrame.ini"
  ${FillIniKey} $R9 "DIRECTORIES" "UserDir" $UserDir
  ${FillIniKey} $R9 "DIRECTORIES" "PatientDir" $UserDir
  ${FillIniKey} $R9 "DIRECTORIES" "ProfileDir" "${PROFILE_DIR}"
  ${FillIniKey} $R9 "DIRECTORIES" "TempDir" "${TEMP_DIR}"
  ${FillIniKey} $R9 "SESSION" "UserCode" "1"
  ${FillIniKey} $R9 "SESSION" "Edition" "1500"
  ${FillIniKey} $R9 "SESSION" "DisplayVariant" "0"
  ; Without the banner, F6 of the documents menu reaches the letters.
  ${FillIniKey} $R9 "SESSION" "Banner" "0"
  ${FillIniKey} $R9 "WINDOW" "X" "0"
  ${FillIniKey} $R9 "WINDOW" "Y" "0"
  ${FillIniKey} $R9 "WINDOW" "Width" "1024"
  ${FillIniKey} $R9 "WINDOW" "Height" "768"
  ; The frame draws the menu picture only at the size written here.
  ${FillIniKey} $R9 "MENUBMP" "Path" "$Drive\mivora\bmp\menu.png"
  ${FillIniKey} $R9 "MENUBMP" "Width" "${MENU_WIDTH}"
  ${FillIniKey} $R9 "MENUBMP" "Height" "${MENU_HEIGHT}"

  StrCpy $R9 "${PROFILE_DIR}\kemconfig.ini"
  ${FillIniKey} $R9 "FSEAPP" "AutoStart" "0"
  ${FillIniKey} $R9 "ZOZu_SERVICE" "Enabled" "0"
  ${FillIniKey} $R9 "AGENDA_WEB_SERVICE" "Enabled" "0"
  ; Without an address, a workstation whose adapters all use DHCP has no
  ; identity on the station file.
  ${If} $Address != ""
    ${FillIniKey} $R9 "STATION" "Address" $Address
  ${EndIf}
FunctionEnd
