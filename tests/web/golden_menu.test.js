'use strict';
require('./golden_scenes').goldenTests(['main_menu']);
