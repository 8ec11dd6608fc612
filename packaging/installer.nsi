; The Windows installer of BeLMoRa RazI. packaging/CMakeLists.txt builds it:
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.0.0 -DVERSION_QUAD=1.0.0.0 -DEXE=Torvi_Saat.exe
;            -DICON=tray.ico -DOUTFILE=BeLMoRa_RazI-1.0.0-setup.exe installer.nsi
;
; A per-user install: no administrator rights, into the user's local programs folder, where
; the clock can keep its settings file beside the exe. Silent use:
;   setup.exe /S [/AUTOSTART] [/D=folder]     uninstall.exe /S [/REMOVESETTINGS]

Unicode true
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include Sections.nsh
!include x64.nsh

!ifndef VERSION | VERSION_QUAD | EXE | ICON | OUTFILE
  !error "Pass VERSION, VERSION_QUAD, EXE, ICON and OUTFILE with -D"
!endif

!define PRODUCT "BeLMoRa RazI"
!define PUBLISHER "ToRVI RazI"
!define PROGRAM "Torvi_Saat.exe"
!define UNINSTALLER "uninstall.exe"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
; These stay the same whatever the version, so that every build finds a running clock of any
; other build, and the Run value that the settings window writes.
!define INSTANCE "BeLMoRa RazI 1.0"
; The window class of the clock's main, settings and About windows.
!define FORM_CLASS "BelmoraForm"
; The clock keeps its settings beside the exe, or here when that folder is not writable.
!define SETTINGS_FILE "Belmora Razi.ktz"
; And the later settings beside it.
!define INI_FILE "Belmora Razi.ini"
!define SETTINGS_FALLBACK_DIR "$APPDATA\${PRODUCT}"

!define SYNCHRONIZE 0x00100000
!define ERROR_ACCESS_DENIED 5

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM}"
!define MUI_FINISHPAGE_RUN_TEXT "$(RunNow)"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one for a Windows whose language is neither.
!insertmacro MUI_LANGUAGE "Turkish"
!insertmacro MUI_LANGUAGE "English"

LangString SecProgramName ${LANG_TURKISH} "BeLMoRa RazI (Başlat menüsü kısayoluyla)"
LangString SecProgramName ${LANG_ENGLISH} "BeLMoRa RazI (with a Start menu shortcut)"
LangString SecAutostartName ${LANG_TURKISH} "Windows açıldığında başlasın"
LangString SecAutostartName ${LANG_ENGLISH} "Start with Windows"
LangString SecSettingsName ${LANG_TURKISH} "Ayarlarım da silinsin"
LangString SecSettingsName ${LANG_ENGLISH} "Also remove my settings"
LangString RunNow ${LANG_TURKISH} "BeLMoRa RazI şimdi başlasın"
LangString RunNow ${LANG_ENGLISH} "Start BeLMoRa RazI now"
LangString ClockStillRunning ${LANG_TURKISH} "BeLMoRa RazI çalışıyor ve kapatılamadı.$\r$\n\
Saatin tepsi menüsünden $\"Çıkış$\" ile kapatıp Yeniden Dene'ye basın."
LangString ClockStillRunning ${LANG_ENGLISH} "BeLMoRa RazI is running and could not be closed.$\r$\n\
Close it with $\"Çıkış$\" in its tray menu, then choose Retry."

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=${LANG_TURKISH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_TURKISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_TURKISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_TURKISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_TURKISH} "LegalCopyright" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_TURKISH} "FileDescription" "${PRODUCT} ${VERSION} kurulumu"

; Ends a running clock, of this install or any other, as its own exit command does: its main
; window gets WM_CLOSE. Every window of the clock's form class gets it, since closing the
; others only hides them. The instance mutex lives as long as the clock's process, so its going
; tells that the clock has ended. A clock that does not end in time is ended by force; one
; that cannot be ended at all (one running with more rights than ours) is left to the user.
; The functions use $0 to $2.
!macro CLOSE_CLOCK un
  ; $0 = 1 while a clock runs, else 0.
  Function ${un}ClockRunning
    System::Call 'kernel32::OpenMutexW(i ${SYNCHRONIZE}, i 0, w "${INSTANCE}") p.r0 ?e'
    Pop $1
    ${If} $0 P<> 0
      System::Call 'kernel32::CloseHandle(p r0)'
      StrCpy $0 1
    ${ElseIf} $1 = ${ERROR_ACCESS_DENIED}
      StrCpy $0 1
    ${Else}
      StrCpy $0 0
    ${EndIf}
  FunctionEnd

  ; Waits up to $2 tenths of a second for the clock to end; $0 as above.
  Function ${un}WaitForClockEnd
    ${Do}
      Call ${un}ClockRunning
      ${If} $0 = 0
      ${OrIf} $2 <= 0
        ${Break}
      ${EndIf}
      Sleep 100
      IntOp $2 $2 - 1
    ${Loop}
  FunctionEnd

  Function ${un}CloseClock
    ${Do}
      StrCpy $0 0
      ${Do}
        FindWindow $0 "${FORM_CLASS}" "" 0 $0
        ${IfThen} $0 P= 0 ${|} ${Break} ${|}
        System::Call 'user32::PostMessageW(p r0, i ${WM_CLOSE}, p 0, p 0)'
      ${Loop}
      StrCpy $2 50
      Call ${un}WaitForClockEnd
      ${IfThen} $0 = 0 ${|} ${Break} ${|}
      nsExec::Exec '"$SYSDIR\taskkill.exe" /F /IM ${PROGRAM}'
      Pop $0
      StrCpy $2 30
      Call ${un}WaitForClockEnd
      ${IfThen} $0 = 0 ${|} ${Break} ${|}
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(ClockStillRunning)" /SD IDCANCEL IDRETRY retry
      Abort
      retry:
    ${Loop}
  FunctionEnd
!macroend
!insertmacro CLOSE_CLOCK ""
!insertmacro CLOSE_CLOCK "un."

Section "!$(SecProgramName)" SecProgram
  SectionIn RO
  Call CloseClock
  SetOutPath "$INSTDIR"
  File "/oname=${PROGRAM}" "${EXE}"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortCut "${SHORTCUT}" "$INSTDIR\${PROGRAM}"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM},0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0

  ; The clock starts with Windows through one Run value at a time: the section below writes
  ; it afresh, and without it the clock no longer starts with Windows.
  DeleteRegValue HKCU "${RUN_KEY}" "${INSTANCE}"
  DeleteRegValue HKLM "${RUN_KEY}" "${INSTANCE}"
SectionEnd

Section /o "$(SecAutostartName)" SecAutostart
  ; A machine-wide value that we may not remove already starts the clock: a second one
  ; would start a second instance, which only says that the clock is running.
  ClearErrors
  ReadRegStr $0 HKLM "${RUN_KEY}" "${INSTANCE}"
  ${If} ${Errors}
    WriteRegStr HKCU "${RUN_KEY}" "${INSTANCE}" '"$INSTDIR\${PROGRAM}"'
  ${EndIf}
SectionEnd

Function .onInit
  ; The choice starts as it is now: ticked when the clock already starts with Windows.
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/AUTOSTART" $1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SecAutostart}
    Return
  ${EndIf}
  ClearErrors
  ReadRegStr $1 HKCU "${RUN_KEY}" "${INSTANCE}"
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SecAutostart}
    Return
  ${EndIf}
  ClearErrors
  ReadRegStr $1 HKLM "${RUN_KEY}" "${INSTANCE}"
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SecAutostart}
  ${EndIf}
FunctionEnd

Section "-un.Program"
  Call un.CloseClock
  Delete "$INSTDIR\${PROGRAM}"
  Delete "$INSTDIR\${UNINSTALLER}"
  Delete "${SHORTCUT}"
  DeleteRegValue HKCU "${RUN_KEY}" "${INSTANCE}"
  DeleteRegValue HKLM "${RUN_KEY}" "${INSTANCE}"
  ; A 64-bit build of the clock writes the machine-wide value in the 64-bit view.
  ${If} ${RunningX64}
    SetRegView 64
    DeleteRegValue HKLM "${RUN_KEY}" "${INSTANCE}"
    SetRegView 32
  ${EndIf}
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  RMDir "$INSTDIR"
SectionEnd

Section /o "un.$(SecSettingsName)" UnSecSettings
  Delete "$INSTDIR\${SETTINGS_FILE}"
  Delete "$INSTDIR\${INI_FILE}"
  RMDir "$INSTDIR"
  Delete "${SETTINGS_FALLBACK_DIR}\${SETTINGS_FILE}"
  Delete "${SETTINGS_FALLBACK_DIR}\${INI_FILE}"
  RMDir "${SETTINGS_FALLBACK_DIR}"
SectionEnd

Function un.onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/REMOVESETTINGS" $1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${UnSecSettings}
  ${EndIf}
FunctionEnd
