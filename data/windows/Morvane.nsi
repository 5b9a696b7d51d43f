; The Windows installer of Morvane, built by scripts/windows-package.sh:
;   makensis -DVERSION=2.1 -DPROGRAM=morvane.exe -DLICENSE=LICENSE -DOUTFILE=Morvane-Setup-2.1.exe
; It installs for every user into Program Files, adds a Start menu entry, Explorer's "Rename with
; Morvane" on files and folders, and an uninstaller listed in Apps & features. Its last page offers
; to run Morvane. /S installs and uninstalls without a question, and the uninstaller removes
; everything the installer made; it asks whether to remove the undo history too (a silent one
; keeps it).

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "x64.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Morvane"
; One verb on files (*) and one on folders (Directory).
!define FILES_VERB "Software\Classes\*\shell\Morvane.Rename"
!define FOLDERS_VERB "Software\Classes\Directory\shell\Morvane.Rename"

Name "Morvane"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Morvane"
BrandingText "Morvane ${VERSION}"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1033 "ProductName" "Morvane"
VIAddVersionKey /LANG=1033 "FileDescription" "Morvane Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "The Morvane developers"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) 2026 The Morvane developers, MIT License"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Run Morvane"
!define MUI_FINISHPAGE_RUN_FUNCTION RunUnelevated
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Registry paths and the Start menu are the machine's, in its 64-bit view.
!macro MachineWide
  SetRegView 64
  SetShellVarContext all
!macroend

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "Morvane needs 64-bit Windows." /SD IDOK
    Abort
  ${EndIf}
  !insertmacro MachineWide
FunctionEnd

Function un.onInit
  !insertmacro MachineWide
FunctionEnd

; The installer runs elevated, and a program it started would too, with the administrator's
; rights and, after an over-the-shoulder elevation, as the administrator. Explorer, the desktop's
; shell, runs as the user who is logged on, without elevation: handed the program, the running
; shell starts it as that user.
Function RunUnelevated
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\morvane.exe"'
FunctionEnd

; Explorer starts the command once per selected item; the switch has the first of those
; processes gather the others' items into one window.
!macro AddVerb KEY
  WriteRegStr HKLM "${KEY}" "" "Rename with Morvane"
  WriteRegStr HKLM "${KEY}" "Icon" '"$INSTDIR\morvane.exe",0'
  WriteRegStr HKLM "${KEY}" "MultiSelectModel" "Player"
  WriteRegStr HKLM "${KEY}\command" "" '"$INSTDIR\morvane.exe" /selection "%1"'
!macroend

Section "Morvane"
  SetOutPath "$INSTDIR"
  File "/oname=morvane.exe" "${PROGRAM}"
  File "/oname=LICENSE.txt" "${LICENSE}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\Morvane.lnk" "$INSTDIR\morvane.exe" "" "$INSTDIR\morvane.exe" 0 \
    SW_SHOWNORMAL "" "Rename a batch of files to a list of new titles"

  !insertmacro AddVerb "${FILES_VERB}"
  !insertmacro AddVerb "${FOLDERS_VERB}"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Morvane"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Morvane developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "https://morvane.example.org/"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\morvane.exe",0'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

; The undo history is the last batch's journal in the user's own AppData\Local\Morvane. A batch
; cut short leaves a journal of its own there, the only record of its files' old names: that one
; stays, and the folder with it, whatever the answer.
!macro RemoveUndoHistory
  SetShellVarContext current
  ${If} ${FileExists} "$LOCALAPPDATA\Morvane\last-batch.journal"
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
      "Also remove the undo history of Morvane from $LOCALAPPDATA\Morvane?$\r$\n$\r$\nUndo Last Rename can then no longer put back the names of the last batch." \
      /SD IDNO IDNO keep_history
    Delete "$LOCALAPPDATA\Morvane\last-batch.journal"
    RMDir "$LOCALAPPDATA\Morvane"
    keep_history:
  ${EndIf}
  SetShellVarContext all
!macroend

Section "Uninstall"
  Delete "$INSTDIR\morvane.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Morvane.lnk"

  DeleteRegKey HKLM "${FILES_VERB}"
  DeleteRegKey HKLM "${FOLDERS_VERB}"
  ; The keys above them may have been made for the verbs alone; Windows' own never are empty.
  DeleteRegKey /ifempty HKLM "Software\Classes\*\shell"
  DeleteRegKey /ifempty HKLM "Software\Classes\*"
  DeleteRegKey /ifempty HKLM "Software\Classes\Directory\shell"
  DeleteRegKey /ifempty HKLM "Software\Classes\Directory"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"

  !insertmacro RemoveUndoHistory
SectionEnd
