# Writes Debian's machine-readable copyright file: the template with both
# licence texts folded in as continuation lines (" ." for an empty line).
#   cmake -DTEMPLATE=... -DMIT=... -DCC_BY_SA=... [-DQURAN_META=...] -DHOST=... -DOUTPUT=...
#         -P copyright.cmake
function(license_lines file out)
    file(READ "${file}" text)
    string(STRIP "${text}" text)
    string(REPLACE "\r" "" text "${text}")
    string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" text "${text}")
    string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" text "${text}")
    string(REPLACE "\n" "\n " text " ${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

license_lines("${MIT}" MIT_TEXT)
license_lines("${CC_BY_SA}" CC_BY_SA_TEXT)
# Where the divisions begin comes from quran-meta, under its own MIT licence.
if(QURAN_META)
    license_lines("${QURAN_META}" QURAN_META_TEXT)
    set(QURAN_META_COPYRIGHT "
 2020 Quran-Center, the quran-meta package (the divisions)")
    set(QURAN_META_AND " and MIT-quran-meta")
    set(QURAN_META_STANZA "
 Its <divisions> element, where each juz, hizb quarter, manzil, page and
 ruku begins and the verses of prostration, is read at build time from
 dist/hafs.js of the npm package quran-meta 6.0.17 (Quran-Center), under the
 licence below.")
    set(QURAN_META_LICENSE "

License: MIT-quran-meta
${QURAN_META_TEXT}")
endif()
set(KETROVA_FORUM_HOST "${HOST}")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
