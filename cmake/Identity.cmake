# Who ships this build: every name, address and id that reaches a user, in one place. A packager
# sets them with -D on the first configure (README.md, "For packagers"); the defaults name no real
# person or account. Each is checked here, so nothing a packager types can change the structure of
# an address, a control file or the metainfo it is written into.

# The donation page. Without an account the dialog's "Donation" button is shown disabled.
set(QUOP_DONATION_HOST "www.paypal.com" CACHE STRING "Host of the payment service's donation page")
set(QUOP_DONATION_ACCOUNT "" CACHE STRING
    "Account that receives donations (an e-mail address); empty: the Donation button is disabled")
# Build folders made before there was no default kept the former stand-in, which no one can receive.
if(QUOP_DONATION_ACCOUNT STREQUAL "donate@quop.example")
    set(QUOP_DONATION_ACCOUNT "" CACHE STRING
        "Account that receives donations (an e-mail address); empty: the Donation button is disabled" FORCE)
endif()
# The package.
set(QUOP_PACKAGE_MAINTAINER "The Quop developers <quop@quop.example>" CACHE STRING
    "Maintainer of the Debian package: a name and an e-mail address in angle brackets")
set(QUOP_HOMEPAGE "" CACHE STRING "The project's web page (https); empty: the package names none")
set(QUOP_APP_ID "example.quop.Quop" CACHE STRING "The AppStream component id (reverse domain name)")
# The GNOME Shell extension the package ships, and the session-bus name it answers on, which the
# frog asks for (derived from the AppStream id: one publisher, one name space).
set(QUOP_GNOME_EXTENSION_UUID "quop@quop.example" CACHE STRING "The GNOME Shell extension's uuid (name@domain)")
set(QUOP_SHELL_BUS_NAME "${QUOP_APP_ID}.Shell")
string(REPLACE "." "/" QUOP_SHELL_OBJECT_PATH "/${QUOP_SHELL_BUS_NAME}")
set(QUOP_SHELL_INTERFACE "${QUOP_SHELL_BUS_NAME}1")

# Stops the configure unless the variable's value matches the pattern as a whole (or is empty,
# where empty is allowed).
function(quop_require_identity name pattern what)
    if("${${name}}" STREQUAL "" AND what MATCHES "^empty or ")
        return()
    endif()
    if(NOT "${${name}}" MATCHES "^${pattern}$")
        message(FATAL_ERROR "${name} must be ${what}, not '${${name}}'")
    endif()
endfunction()

# A plain host name, as IsPlainHostName has it: labels of letters, digits and inner hyphens.
set(label "[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?")
set(host "${label}(\\.${label})*")
# An e-mail address; its characters also pass through a compile definition unchanged.
set(mail "[A-Za-z0-9._+-]+@${host}")
quop_require_identity(QUOP_DONATION_HOST "${host}" "a plain host name")
string(LENGTH "${QUOP_DONATION_HOST}" host_length)
if(host_length GREATER 253)
    message(FATAL_ERROR "QUOP_DONATION_HOST must be a host name of 253 characters at most")
endif()
quop_require_identity(QUOP_DONATION_ACCOUNT "${mail}" "empty or a plain e-mail address")
quop_require_identity(QUOP_PACKAGE_MAINTAINER "[^<>\n]+ <${mail}>" "'Name <address>'")
quop_require_identity(QUOP_HOMEPAGE "https://${host}(/[A-Za-z0-9._~/-]*)?" "empty or an https address of plain characters")
quop_require_identity(QUOP_GNOME_EXTENSION_UUID "[A-Za-z0-9._-]+@${host}" "a name, an at sign and a host name")
quop_require_identity(QUOP_APP_ID "[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z][A-Za-z0-9_]*)+" "a reverse domain name")
