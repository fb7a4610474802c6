# Writes the desktop entry at install time, with Exec naming the installed
# launcher. Expects QUELMO_ENTRY_IN, QUELMO_ENTRY_OUT, QUELMO_LAUNCHER_DIR (the
# launcher's folder, absolute or relative to CMAKE_INSTALL_PREFIX).
if(IS_ABSOLUTE "${QUELMO_LAUNCHER_DIR}")
  set(_launcher "${QUELMO_LAUNCHER_DIR}/quelmo")
else()
  set(_launcher "${CMAKE_INSTALL_PREFIX}/${QUELMO_LAUNCHER_DIR}/quelmo")
endif()

# A path with a blank or another reserved character must be quoted in Exec,
# with " ` $ \ escaped inside the quotes; then, as in any value of the entry,
# each backslash is written twice, and "%" (a field code) is written twice.
if(_launcher MATCHES "[^A-Za-z0-9/._+-]")
  string(REPLACE "\\" "\\\\" _launcher "${_launcher}")
  string(REPLACE "\"" "\\\"" _launcher "${_launcher}")
  string(REPLACE "`" "\\`" _launcher "${_launcher}")
  string(REPLACE "$" "\\$" _launcher "${_launcher}")
  set(_launcher "\"${_launcher}\"")
  string(REPLACE "\\" "\\\\" _launcher "${_launcher}")
  string(REPLACE "%" "%%" _launcher "${_launcher}")
endif()
set(QUELMO_EXEC "${_launcher}")
configure_file("${QUELMO_ENTRY_IN}" "${QUELMO_ENTRY_OUT}" @ONLY)
