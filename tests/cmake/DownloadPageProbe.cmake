# Settles the download page from -DPAGE, -DSITE and -DUPDATE as the build
# does, and prints it.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/DownloadPage.cmake)
trelvix_download_page(page "${PAGE}" "${SITE}" "${UPDATE}")
message("download page: [${page}]")
