# Who ships this build: every name, address and id that reaches a user, in one place. A packager
# sets them with -D on the first configure (README.md, "For packagers"); the defaults name no real
# person or account. Each is checked here, so nothing a packager types can change the structure of
# an address, a control file or the metainfo it is written into.

# The donation page. Without an account the dialog's "Donation" button is shown disabled.
set(QUOP_DONATION_HOST "www.paypal.com" CACHE STRING "Host of the payment service's donation page")
set(QUOP_DONATION_ACCOUNT "" CACHE STRING
    "Account that receives donations (an e-mail address); empty: the Donation button is disabled")
# The package.
set(QUOP_PACKAGE_MAINTAINER "The Quop developers <quop@quop.example>" CACHE STRING
    "Maintainer of the Debian package: a name and an e-mail address in angle brackets")
set(QUOP_HOMEPAGE "" CACHE STRING "The project's web page (https); empty: the package names none")
set(QUOP_APP_ID "example.quop.Quop" CACHE STRING "The AppStream component id (reverse domain name)")

# A plain host name, as IsPlainHostName has it: labels of letters, digits and inner hyphens.
set(label "[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?")
set(host "${label}(\\.${label})*")
string(LENGTH "${QUOP_DONATION_HOST}" host_length)
if(NOT QUOP_DONATION_HOST MATCHES "^${host}$" OR host_length GREATER 253)
    message(FATAL_ERROR "QUOP_DONATION_HOST must be a plain host name, not '${QUOP_DONATION_HOST}'")
endif()
# An e-mail address; its characters also pass through a compile definition unchanged.
set(mail "[A-Za-z0-9._+-]+@${host}")
if(NOT QUOP_DONATION_ACCOUNT STREQUAL "" AND NOT QUOP_DONATION_ACCOUNT MATCHES "^${mail}$")
    message(FATAL_ERROR "QUOP_DONATION_ACCOUNT must be empty or a plain e-mail address, not '${QUOP_DONATION_ACCOUNT}'")
endif()
if(NOT QUOP_PACKAGE_MAINTAINER MATCHES "^[^<>\n]+ <${mail}>$")
    message(FATAL_ERROR "QUOP_PACKAGE_MAINTAINER must be 'Name <address>', not '${QUOP_PACKAGE_MAINTAINER}'")
endif()
if(NOT QUOP_HOMEPAGE STREQUAL "" AND NOT QUOP_HOMEPAGE MATCHES "^https://${host}(/[A-Za-z0-9._~/-]*)?$")
    message(FATAL_ERROR "QUOP_HOMEPAGE must be empty or an https address of plain characters, not '${QUOP_HOMEPAGE}'")
endif()
if(NOT QUOP_APP_ID MATCHES "^[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z][A-Za-z0-9_]*)+$")
    message(FATAL_ERROR "QUOP_APP_ID must be a reverse domain name, not '${QUOP_APP_ID}'")
endif()
