'use strict';
require('./golden_scenes').goldenTests(['lesson_2100', 'index_panel']);
