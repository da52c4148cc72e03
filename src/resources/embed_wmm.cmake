# The World Magnetic Model 2005 coefficient file, in its published layout.
zv_embed_text(${CMAKE_SOURCE_DIR}/data/WMM2005.COF wmm2005_cof_text)
