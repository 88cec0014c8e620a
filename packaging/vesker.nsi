; SPDX-FileCopyrightText: 2026 the Vesker developers
; SPDX-License-Identifier: MIT
;
; The Windows installer: for the user who runs it, without administrator
; rights, into %LOCALAPPDATA%\Programs\Vesker (a folder the user can write, so
; VESKER.Ini beside the program keeps working), with a Start menu entry and an
; entry in Apps and Features. An upgrade installs over the folder of the
; installed version and never touches VESKER.Ini; the uninstaller removes it
; only when asked. /S installs silently; uninstall.exe /S removes silently,
; uninstall.exe /S /RemoveSettings with the settings.
;
; scripts/package windows builds it with makensis from the folder that
; `cmake --install` fills:
;   makensis -DVESKER_VERSION=1.0.0 -DVESKER_STAGE=<folder> -DVESKER_OUTFILE=<setup.exe>
;            -DVESKER_ICON=<vesker.ico> -DVESKER_PICTURE=<picture.bmp>
;            -DVESKER_HOMEPAGE=<url> packaging/vesker.nsi
; where the picture is the one packaging/installer-picture.sh makes.

; A 64-bit installer (makensis makes a 32-bit one unless told), like the
; programs it carries.
Unicode true
Target amd64-unicode
RequestExecutionLevel user
ManifestDPIAware true
SetCompressor /SOLID lzma

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include Sections.nsh
!include WinVer.nsh

!define PUBLISHER "the Vesker developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vesker"
; Where "Start at Login" in the tray menu keeps its command line.
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
; The settings file the program keeps beside itself (a save cut short leaves
; temporary files named after it, or ".vesk-..." where a name leaves no room).
!define SETTINGS "VESKER.Ini"

Name "Vesker ${VESKER_VERSION}"
OutFile "${VESKER_OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Vesker"
; An upgrade goes where the installed version is.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Vesker ${VESKER_VERSION}"

VIProductVersion "${VESKER_VERSION}.0"
VIAddVersionKey "ProductName" "Vesker"
VIAddVersionKey "ProductVersion" "${VESKER_VERSION}"
VIAddVersionKey "FileVersion" "${VESKER_VERSION}"
VIAddVersionKey "FileDescription" "Vesker ${VESKER_VERSION} installer"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER}, MIT licence"

!define MUI_ICON "${VESKER_ICON}"
!define MUI_UNICON "${VESKER_ICON}"
; The finish page's picture is Vesker's own, not NSIS's: without it the page
; would show NSIS's default one. (The uninstaller has no welcome or finish page.)
!ifndef VESKER_PICTURE
  !error "VESKER_PICTURE: the finish page's picture (packaging/installer-picture.sh makes it)"
!endif
!define MUI_WELCOMEFINISHPAGE_BITMAP "${VESKER_PICTURE}"
!define MUI_ABORTWARNING

; The licence asks nothing of a user: it is shown, and Next goes on.
!define MUI_LICENSEPAGE_TEXT_TOP "Vesker is free software under the MIT licence:"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "The parts of other authors that Vesker contains, and their licences, are listed in THIRD-PARTY-NOTICES.txt, installed beside it."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${VESKER_STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\vesker.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Vesker"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_COMPONENTSPAGE_TEXT_TOP "Vesker's settings are kept unless you tick them."
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; A running program's file can be neither replaced nor removed: ask the user
; to end it first (silently: give up, with exit code 2, changing nothing).
!macro NOT_RUNNING UN
Function ${UN}NotRunning
  check:
    StrCpy $1 ""
    ${If} ${FileExists} "$INSTDIR\vesker.exe"
      ClearErrors
      FileOpen $0 "$INSTDIR\vesker.exe" a
      ${If} ${Errors}
        StrCpy $1 "Vesker is running from $INSTDIR. End it (Exit, in the menu of its icon in the notification area), then choose Retry."
      ${Else}
        FileClose $0
      ${EndIf}
    ${EndIf}
    ${If} $1 == ""
    ${AndIf} ${FileExists} "$INSTDIR\vesker-spell.exe"
      ClearErrors
      FileOpen $0 "$INSTDIR\vesker-spell.exe" a
      ${If} ${Errors}
        StrCpy $1 "vesker-spell is running from $INSTDIR. End it, then choose Retry."
      ${Else}
        FileClose $0
      ${EndIf}
    ${EndIf}
    StrCmp $1 "" done
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$1" /SD IDCANCEL IDRETRY check
    DetailPrint "A program is running from $INSTDIR: nothing was changed."
    SetErrorLevel 2
    Abort
  done:
FunctionEnd
!macroend
!insertmacro NOT_RUNNING ""
!insertmacro NOT_RUNNING "un."

Function .onInit
  ; Qt 6, which the window program is built with, runs on Windows 10 and 11.
  ${IfNot} ${AtLeastWin10}
    MessageBox MB_OK|MB_ICONSTOP "Vesker needs 64-bit Windows 10 or 11." /SD IDOK
    SetErrorLevel 3
    Quit
  ${EndIf}
FunctionEnd

Section "Vesker" SecVesker
  SectionIn RO
  SetOutPath "$INSTDIR"
  Call NotRunning
  File "${VESKER_STAGE}\vesker.exe"
  File "${VESKER_STAGE}\vesker-spell.exe"
  File "${VESKER_STAGE}\README.txt"
  File "${VESKER_STAGE}\LICENSE.txt"
  File "${VESKER_STAGE}\THIRD-PARTY-NOTICES.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  SetShellVarContext current
  CreateShortcut "$SMPROGRAMS\Vesker.lnk" "$INSTDIR\vesker.exe" "" "$INSTDIR\vesker.exe" 0 \
    SW_SHOWNORMAL "" "Spells copied amounts in words"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Vesker"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VESKER_VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${VESKER_HOMEPAGE}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vesker.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ; Apps and Features shows the size in KiB.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "un.Vesker" UnSecVesker
  SectionIn RO
  Call un.NotRunning
  Delete "$INSTDIR\vesker.exe"
  Delete "$INSTDIR\vesker-spell.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
  ; The uninstaller runs from a copy of itself while the one started ends: on
  ; a slow machine that one may still be running here, its file in use, so
  ; the file is tried again for up to five seconds.
  StrCpy $1 0
  ${Do}
    Delete "$INSTDIR\uninstall.exe"
    ${If} ${FileExists} "$INSTDIR\uninstall.exe"
    ${AndIf} $1 < 20
      IntOp $1 $1 + 1
      Sleep 250
    ${Else}
      ${Break}
    ${EndIf}
  ${Loop}
  SetShellVarContext current
  Delete "$SMPROGRAMS\Vesker.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; "Start at Login" of this copy, as the program writes it; a value that
  ; starts another copy, or was written by hand, stays.
  ReadRegStr $0 HKCU "${RUN_KEY}" "Vesker"
  ${If} $0 == '"$INSTDIR\vesker.exe" --tray'
    DeleteRegValue HKCU "${RUN_KEY}" "Vesker"
  ${EndIf}
  ; Only an empty folder goes: the settings, and whatever else the user put
  ; there, stay.
  RMDir "$INSTDIR"
SectionEnd

Section /o "un.Settings (${SETTINGS})" UnSecSettings
  Delete "$INSTDIR\${SETTINGS}"
  Delete "$INSTDIR\${SETTINGS}.vesk-*"
  Delete "$INSTDIR\.vesk-*"
  RMDir "$INSTDIR"
SectionEnd

!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${UnSecVesker} "The programs, the Start menu entry and the entry in Apps and Features."
  !insertmacro MUI_DESCRIPTION_TEXT ${UnSecSettings} "${SETTINGS}: the language, the clipboard mode, the window's place and the Words options. Kept unless ticked, for a later install."
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END

Function un.onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/RemoveSettings" $1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${UnSecSettings}
  ${EndIf}
FunctionEnd
