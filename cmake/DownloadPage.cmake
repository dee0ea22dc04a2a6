# The page the update check sends a user to for a new version by hand.
#
# trelvix_download_page(<out> <page> <site> <update service>) sets <out> to
# <page>, or, when that is empty, to the maker's site's download page
# (http://<site>/category/download), or to nothing without a site. An update
# service with no download page is refused: its answers "update now" would
# have nowhere to send the user.
function(trelvix_download_page out page site update)
  if(page STREQUAL "" AND NOT site STREQUAL "")
    set(page "http://${site}/category/download")
  endif()
  if(NOT update STREQUAL "" AND page STREQUAL "")
    message(FATAL_ERROR
      "TRELVIX_UPDATE_SERVICE is set, but the build names no download page: "
      "set TRELVIX_DOWNLOAD_PAGE to the page where users fetch a new version, "
      "or TRELVIX_MAKER_SITE, whose /category/download is then used.")
  endif()
  set(${out} "${page}" PARENT_SCOPE)
endfunction()
