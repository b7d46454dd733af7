# The fonts' licences beside the page, one file per Debian package (their copyright files),
# as the licences ask of whoever passes the fonts on.
# FILES: the copyright files, separated by commas.
file(MAKE_DIRECTORY ${DIR})
string(REPLACE "," ";" FILES "${FILES}")
foreach(f ${FILES})
  get_filename_component(pkg ${f} DIRECTORY)
  get_filename_component(pkg ${pkg} NAME)
  configure_file(${f} ${DIR}/${pkg}.txt COPYONLY)
endforeach()
